#include "export/ExportNumbers.h"

#include "core/NumberText.h"

namespace orvan {

std::string Colour15(double value)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteColour15(buf, value));
}

std::string Unit4(double value)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteUnit4(buf, value));
}

} // namespace orvan
