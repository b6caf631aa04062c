#include "motion/Clock.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvan {

Clock::TimePoint SteadyClock::Now() const
{
    return std::chrono::steady_clock::now();
}

bool SteadyClock::SleepFor(std::chrono::milliseconds duration, std::stop_token stop)
{
    if (duration.count() <= 0)
        return !stop.stop_requested();
    if (!stop.stop_possible()) {
        std::this_thread::sleep_for(duration);
        return true;
    }
    // A wait on a private condition that nobody notifies: only the time or a stop request end it.
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace orvan
