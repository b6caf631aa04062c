#include "cli/CameraOptions.h"

#include "cli/Options.h"
#include "core/NumberText.h"

namespace orvan::cli {

BoardOption ParseBoardOption(const std::string& text, const char* option)
{
    BoardOption b;
    const size_t x = text.find('x');
    if (x == std::string::npos || !ParseInt(text.substr(0, x), b.columns) || !ParseInt(text.substr(x + 1), b.rows) ||
        b.columns < 2 || b.rows < 2 || b.columns > 64 || b.rows > 64)
        throw UsageError(std::string("--") + option +
                         " takes the board's inner corners as COLUMNSxROWS (2 to 64 each), not '" + text + "'");
    return b;
}

double ParseSquareOption(const std::string& text, const char* option)
{
    double v = 0.0;
    if (!ParseReal(text, v) || !(v > 0.0 && v <= 1000.0))
        throw UsageError(std::string("--") + option + " takes the square size in millimetres (above 0, at most 1000), not '" +
                         text + "'");
    return v;
}

} // namespace orvan::cli
