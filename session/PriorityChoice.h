#pragma once
// The "Priority" list of the "Main" page: Normal, High and Real Time (after a confirmation).
// The system call is behind ProcessPriority so that tests and the window share the rule.

#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

enum class PriorityLevel { Normal = 0, High = 1, RealTime = 2 }; // the list's item indices

inline constexpr const char* kPriorityBeforeVideo = "Set Application Priority Before Starting Video";
inline constexpr const char* kRealTimeQuestion =
    "Setting Application Priority to Real Time may Suppress Workings of other Processes. Continue?";

class ProcessPriority {
public:
    virtual ~ProcessPriority() = default;
    // Sets the process's priority; false with the system's reason when it refuses.
    virtual bool Set(PriorityLevel level, std::string& error) = 0;
};

// An item of the list chosen. Returns the item the list shows afterwards: the chosen one, or
// "Normal" when Real Time was declined (the priority then stays as it was). A refusal of the
// system is reported in a warning box and the status line; the list keeps the chosen item so
// that the user sees what was asked for.
PriorityLevel ChoosePriority(PriorityLevel chosen, const Scanner& scanner, ProcessPriority& priority,
                             Reporter& reporter);

} // namespace orvan
