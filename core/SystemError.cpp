#include "core/SystemError.h"

#include <cstring>

namespace orvan {

std::string SystemErrorText(int error_number)
{
    if (error_number <= 0)
        return {};
    // strerror_r comes in two flavours; the standard strerror is enough on the one thread that
    // reports errors, and its text is copied at once.
    const char* text = std::strerror(error_number);
    if (text == nullptr)
        return {};
    std::string result = text;
    // The C library names numbers it does not know "Unknown error N": that is no text at all.
    if (result.empty() || result.rfind("Unknown error", 0) == 0)
        return {};
    return result;
}

void ShowSystemError(Reporter& reporter, int error_number)
{
    const std::string text = SystemErrorText(error_number);
    if (!text.empty())
        reporter.Tell(MessageKind::Plain, text);
}

} // namespace orvan
