#include "platform/process/ProcessPriorityPosix.h"

#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/resource.h>

namespace orvan::platform {
namespace {

bool Fail(const std::string& what, std::string& error)
{
    error = what + ": " + std::strerror(errno);
    return false;
}

bool SetScheduler(int policy, int priority)
{
    sched_param param{};
    param.sched_priority = priority;
    return sched_setscheduler(0, policy, &param) == 0;
}

} // namespace

bool SetProcessPriority(ProcessPriorityLevel level, std::string& error)
{
    switch (level) {
    case ProcessPriorityLevel::Normal:
        if (sched_getscheduler(0) != SCHED_OTHER && !SetScheduler(SCHED_OTHER, 0))
            return Fail("normal scheduling", error);
        if (setpriority(PRIO_PROCESS, 0, 0) != 0)
            return Fail("nice value 0", error);
        return true;
    case ProcessPriorityLevel::High:
        if (sched_getscheduler(0) != SCHED_OTHER && !SetScheduler(SCHED_OTHER, 0))
            return Fail("normal scheduling", error);
        if (setpriority(PRIO_PROCESS, 0, kHighPriorityNice) != 0)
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
