#pragma once
// The motion thread: repeats step trains while the motor is switched on in continuous mode.
// The Run/Stop logic starts it and never waits for it; it ends by itself after the train during
// which MotorRunning was cleared, or before its next step once a newer run has started. What it
// touches is shared with it, so it stays valid however long the thread outlives the operation
// that started it, and MotionThreads ends and joins the threads when the scanner shuts down.

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "motion/Clock.h"
#include "motion/MotionDevice.h"
#include "motion/MotionSettings.h"

namespace orvan {

class TusbMicroDeviceThread {
public:
    // Starts running at once. The caller sets MotorRunning and bumps RunGeneration before, and
    // passes the generation this thread belongs to.
    TusbMicroDeviceThread(std::shared_ptr<MotionSettings> motion, std::shared_ptr<MotionDevice> device,
                          std::shared_ptr<Clock> clock, uint32_t generation);
    // Asks the thread to stop at once (its pauses end early) and joins it.
    ~TusbMicroDeviceThread();
    TusbMicroDeviceThread(const TusbMicroDeviceThread&) = delete;
    TusbMicroDeviceThread& operator=(const TusbMicroDeviceThread&) = delete;

    // True once Execute has returned.
    bool Finished() const { return finished_.load(std::memory_order_acquire); }
    void Join();

private:
    void Execute(std::stop_token stop);

    std::shared_ptr<MotionSettings> motion_;
    std::shared_ptr<MotionDevice> device_;
    std::shared_ptr<Clock> clock_;
    uint32_t generation_;
    std::atomic<bool> finished_{false};
    std::jthread thread_; // last: starts once everything above is set
};

// The motion threads started during the run. Nobody waits for a thread while the program runs;
// finished ones are joined the next time one starts, and the rest when the owner ends.
class MotionThreads {
public:
    MotionThreads() = default;
    // Threads belong to the state that started them: a copy of a scanner starts with none, and
    // an assignment keeps the threads the target already had.
    MotionThreads(const MotionThreads&) {}
    MotionThreads& operator=(const MotionThreads&) { return *this; }
    MotionThreads(MotionThreads&&) = default;
    MotionThreads& operator=(MotionThreads&&) = default;
    ~MotionThreads() { StopAll(); }

    void Start(std::shared_ptr<MotionSettings> motion, std::shared_ptr<MotionDevice> device,
               std::shared_ptr<Clock> clock, uint32_t generation);
    // Threads still running.
    int Running() const;
    // Lets every thread finish its current train, then joins them all. MotorRunning must have
    // been cleared (or the generation moved on) first, or this waits as long as they run.
    void JoinAll();
    // Ends every thread at once, mid-train if need be, and joins them (program exit).
    void StopAll();

private:
    void Reap();

    std::vector<std::unique_ptr<TusbMicroDeviceThread>> threads_;
};

} // namespace orvan
