// The priority levels reach every thread of the process, and real-time scheduling stays with
// the threads that had it when it was chosen: programs started from the scanner and threads made
// later run normally, and "Normal" again brings every thread back.

#include "platform/process/ProcessPriorityPosix.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvan::platform {
namespace {

int PolicyOf(pid_t thread)
{
    return sched_getscheduler(thread) & ~SCHED_RESET_ON_FORK;
}

// A thread that waits until told to end, and tells its id.
class ParkedThread {
public:
    ParkedThread()
        : thread_([this] {
              id_ = static_cast<pid_t>(::syscall(SYS_gettid));
              std::unique_lock lock(mutex_);
              wake_.wait(lock, [this] { return end_; });
          })
    {
        while (id_ == 0)
            std::this_thread::yield();
    }
    ~ParkedThread()
    {
        {
            std::lock_guard lock(mutex_);
            end_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    pid_t Id() const { return id_; }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool end_ = false;
    std::atomic<pid_t> id_{0};
    std::thread thread_;
};

TEST(ProcessPriority, RealTimeReachesTheThreadsThereAreAndNoChildNorLaterThread)
{
    ParkedThread before;
    std::string error;
    if (!SetProcessPriority(ProcessPriorityLevel::RealTime, error))
        GTEST_SKIP() << "no right to real-time scheduling here: " << error;
    EXPECT_EQ(PolicyOf(0), SCHED_RR);
    EXPECT_EQ(PolicyOf(before.Id()), SCHED_RR);
    {
        ParkedThread later;
        EXPECT_EQ(PolicyOf(later.Id()), SCHED_OTHER);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(PolicyOf(0) == SCHED_OTHER ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a started program must run normally";

    ASSERT_TRUE(SetProcessPriority(ProcessPriorityLevel::Normal, error)) << error;
    EXPECT_EQ(PolicyOf(0), SCHED_OTHER);
    EXPECT_EQ(PolicyOf(before.Id()), SCHED_OTHER);
}

} // namespace
} // namespace orvan::platform
