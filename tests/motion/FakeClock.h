#pragma once
// A clock for tests: time moves only by the waits made on it, which return at once and are
// recorded in order.

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "motion/Clock.h"

namespace orvan::testing {

class FakeClock final : public Clock {
public:
    TimePoint Now() const override { return TimePoint(std::chrono::milliseconds(nowMs_.load())); }
    bool SleepFor(std::chrono::milliseconds duration, std::stop_token stop = {}) override
    {
        if (stop.stop_requested())
            return false;
        {
            std::lock_guard lock(mutex_);
            sleeps_.push_back(duration.count());
        }
        if (duration.count() > 0)
            nowMs_ += duration.count();
        return true;
    }

    int64_t NowMs() const { return nowMs_.load(); }
    std::vector<int64_t> Sleeps() const
    {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }

private:
    std::atomic<int64_t> nowMs_{0};
    mutable std::mutex mutex_;
    std::vector<int64_t> sleeps_;
};

// Milliseconds of a recorded time on a FakeClock.
inline int64_t Ms(Clock::TimePoint t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

} // namespace orvan::testing
