#include "platform/process/ProcessPriorityPosix.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sched.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <unistd.h>

namespace orvan::platform {
namespace {

bool Fail(const std::string& what, std::string& error)
{
    error = what + ": " + std::strerror(errno);
    return false;
}

// Every thread of this process; the policy and the nice value are per thread on Linux, so a
// thread started before a change (the camera's capture thread, say) is changed with the others.
std::vector<pid_t> ThreadsOfThisProcess()
{
    std::vector<pid_t> threads;
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
        threads.push_back(static_cast<pid_t>(std::atoi(it->path().filename().c_str())));
    if (threads.empty())
        threads.push_back(0); // no /proc: the calling thread at least
    return threads;
}

// Real-time scheduling carries SCHED_RESET_ON_FORK: a program started from here (the update
// checker) and a thread started later run normally.
bool SetScheduler(int policy, int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    const int flags = policy == SCHED_OTHER ? 0 : SCHED_RESET_ON_FORK;
    bool ok = true;
    for (const pid_t thread : ThreadsOfThisProcess()) {
        const int now = sched_getscheduler(thread);
        if (now < 0)
            continue; // the thread has ended meanwhile
        if (policy == SCHED_OTHER && (now & ~SCHED_RESET_ON_FORK) == SCHED_OTHER)
            continue;
        if (sched_setscheduler(thread, policy | flags, &param) != 0 && errno != ESRCH)
            ok = false;
    }
    return ok;
}

bool SetNice(int nice)
{
    bool ok = true;
    for (const pid_t thread : ThreadsOfThisProcess())
        if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread), nice) != 0 && errno != ESRCH)
            ok = false;
    return ok;
}

} // namespace

bool SetProcessPriority(ProcessPriorityLevel level, std::string& error)
{
    switch (level) {
    case ProcessPriorityLevel::Normal:
        if (!SetScheduler(SCHED_OTHER, 0))
            return Fail("normal scheduling", error);
        if (!SetNice(0))
            return Fail("nice value 0", error);
        return true;
    case ProcessPriorityLevel::High:
        if (!SetScheduler(SCHED_OTHER, 0))
            return Fail("normal scheduling", error);
        if (!SetNice(kHighPriorityNice))
            return Fail("nice value " + std::to_string(kHighPriorityNice), error);
        return true;
    case ProcessPriorityLevel::RealTime:
        if (!SetScheduler(SCHED_RR, sched_get_priority_min(SCHED_RR)))
            return Fail("real-time scheduling (SCHED_RR)", error);
        return true;
    }
    return true;
}

} // namespace orvan::platform
