#pragma once
// A motion device in memory: records every call with its time, and can be told to have no
// device attached, to report an error text after the port set-up, or to fail the direction call.
// For tests and for trying the motor logic without hardware (orvan-cli motor --simulate).

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "motion/Clock.h"
#include "motion/MotionDevice.h"

namespace orvan {

enum class MotionCall { FindDevices, NumberOfDevices, InitPorts, RecentError, ClearRecentError, DirectionA, WriteDevice };

struct RecordedMotionCall {
    MotionCall call;
    uint8_t device = 0;
    MotionCommand bytes{}; // WriteDevice: the command; DirectionA: the two direction bytes
    Clock::TimePoint time;
    std::thread::id thread; // the caller's
    bool reached = true;    // WriteDevice: the command reached an attached device
};

class SimulatedMotionDevice final : public MotionDevice {
public:
    explicit SimulatedMotionDevice(std::shared_ptr<Clock> clock, uint16_t attached = 1);

    // How many devices the next FindDevices finds (0: none attached). Found devices numbered
    // count or more are unplugged: calls to them fail until the next FindDevices, even when they
    // are attached again before it.
    void SetAttached(uint16_t count);
    // The error text every InitPorts leaves behind (nullopt: none). An empty text is an error too.
    void SetInitPortsError(std::optional<std::string> text);
    void SetDirectionAFails(bool fails);
    // Called after each WriteDevice with the number of writes so far, outside the device's lock.
    void SetOnWrite(std::function<void(size_t writes)> onWrite);

    std::vector<RecordedMotionCall> Calls() const;
    std::vector<RecordedMotionCall> Writes() const;
    size_t WriteCount() const;
    // Waits until at least count writes were made; false when timeout passed first.
    bool WaitForWrites(size_t count, std::chrono::milliseconds timeout) const;

    void FindDevices() override;
    uint16_t NumberOfDevices() override;
    void InitPorts(uint8_t device) override;
    std::string RecentError() override;
    void ClearRecentError() override;
    bool DirectionA(uint8_t device, uint8_t direction0, uint8_t direction1) override;
    bool WriteDevice(uint8_t device, const MotionCommand& command) override;

private:
    void Record(MotionCall call, uint8_t device, const MotionCommand& bytes = {}, bool reached = true);
    bool Attached(uint8_t device) const { return device < usable_; }

    std::shared_ptr<Clock> clock_;
    mutable std::mutex mutex_;
    mutable std::condition_variable written_;
    uint16_t attached_;
    uint16_t found_ = 0;
    uint16_t usable_ = 0; // found and not unplugged since
    std::optional<std::string> initPortsError_;
    bool directionAFails_ = false;
    std::string recentError_ = kNoMotionError;
    std::function<void(size_t)> onWrite_;
    std::vector<RecordedMotionCall> calls_;
    size_t writes_ = 0;
};

} // namespace orvan
