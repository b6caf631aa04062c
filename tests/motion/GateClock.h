#pragma once
// A clock for threaded tests that holds every wait at a gate until the test lets it through, so
// a test can stop a thread exactly inside a pause. Waits end early on a stop request, and no
// wait is held longer than ten seconds.

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "motion/Clock.h"

namespace orvan::testing {

class GateClock final : public Clock {
public:
    TimePoint Now() const override { return std::chrono::steady_clock::now(); }

    bool SleepFor(std::chrono::milliseconds, std::stop_token stop = {}) override
    {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        changed_.wait_for(lock, stop, kLongest, [&] { return open_ || passes_ > 0; });
        if (!open_ && passes_ > 0)
            --passes_;
        --held_;
        changed_.notify_all();
        return !stop.stop_requested();
    }

    // Lets `count` more waits through (those held now first).
    void Pass(int count)
    {
        std::lock_guard lock(mutex_);
        passes_ += count;
        changed_.notify_all();
    }
    // Lets every wait through from now on.
    void Open()
    {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits until `count` waits are held at the gate; false after ten seconds.
    bool WaitUntilHeld(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, kLongest, [&] { return held_ >= count; });
    }

private:
    static constexpr std::chrono::seconds kLongest{10};

    std::mutex mutex_;
    std::condition_variable_any changed_;
    int held_ = 0;
    int passes_ = 0;
    bool open_ = false;
};

} // namespace orvan::testing
