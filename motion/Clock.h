#pragma once
// Time for the motion code: the pauses of a step train and the time stamps of the simulated
// device. The program uses SteadyClock; tests use a fake clock that only counts.

#include <chrono>
#include <stop_token>

namespace orvan {

class Clock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual TimePoint Now() const = 0;
    // Waits duration (not at all when it is zero or less). A stop request on `stop` ends the wait
    // early; returns false when that happened (or had happened before).
    virtual bool SleepFor(std::chrono::milliseconds duration, std::stop_token stop = {}) = 0;
};

// The machine's monotonic clock; waits are plain sleeps that a stop request cuts short.
class SteadyClock final : public Clock {
public:
    TimePoint Now() const override;
    bool SleepFor(std::chrono::milliseconds duration, std::stop_token stop = {}) override;
};

} // namespace orvan
