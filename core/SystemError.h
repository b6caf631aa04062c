#pragma once
// The system's own message text for an error number (an errno value here), for the boxes that
// report a failing external program or page.

#include <string>

#include "core/Reporter.h"

namespace orvan {

// The system's text for error_number, or "" when the system has none for it.
std::string SystemErrorText(int error_number);

// Shows SystemErrorText(error_number) in a plain OK box; shows nothing when there is no text.
void ShowSystemError(Reporter& reporter, int error_number);

} // namespace orvan
