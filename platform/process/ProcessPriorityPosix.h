#pragma once
// The process priority on Linux: "Normal" is nice 0 with the normal scheduler, "High" nice -10,
// "Real Time" the round-robin real-time scheduler. Raising the priority needs the right to do
// so (CAP_SYS_NICE or an rlimit); without it the system refuses and the error says why. A level
// applies to every thread the process has; programs it starts, and threads started while it is
// "Real Time", run with the normal scheduler.

#include <string>

namespace orvan::platform {

enum class ProcessPriorityLevel { Normal, High, RealTime };

inline constexpr int kHighPriorityNice = -10;

// False with the system's text (and what was asked) when the system refuses.
bool SetProcessPriority(ProcessPriorityLevel level, std::string& error);

} // namespace orvan::platform
