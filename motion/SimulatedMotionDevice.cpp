#include "motion/SimulatedMotionDevice.h"

#include <algorithm>

namespace orvan {

SimulatedMotionDevice::SimulatedMotionDevice(std::shared_ptr<Clock> clock, uint16_t attached)
    : clock_(std::move(clock)), attached_(attached)
{
}

void SimulatedMotionDevice::SetAttached(uint16_t count)
{
    std::lock_guard lock(mutex_);
    attached_ = count;
    usable_ = std::min(usable_, count);
}

void SimulatedMotionDevice::SetInitPortsError(std::optional<std::string> text)
{
    std::lock_guard lock(mutex_);
    initPortsError_ = std::move(text);
}

void SimulatedMotionDevice::SetDirectionAFails(bool fails)
{
    std::lock_guard lock(mutex_);
    directionAFails_ = fails;
}

void SimulatedMotionDevice::SetOnWrite(std::function<void(size_t)> onWrite)
{
    std::lock_guard lock(mutex_);
    onWrite_ = std::move(onWrite);
}

std::vector<RecordedMotionCall> SimulatedMotionDevice::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<RecordedMotionCall> SimulatedMotionDevice::Writes() const
{
    std::lock_guard lock(mutex_);
    std::vector<RecordedMotionCall> writes;
    for (const auto& c : calls_)
        if (c.call == MotionCall::WriteDevice)
            writes.push_back(c);
    return writes;
}

size_t SimulatedMotionDevice::WriteCount() const
{
    std::lock_guard lock(mutex_);
    return writes_;
}

bool SimulatedMotionDevice::WaitForWrites(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return written_.wait_for(lock, timeout, [&] { return writes_ >= count; });
}

void SimulatedMotionDevice::Record(MotionCall call, uint8_t device, const MotionCommand& bytes, bool reached)
{
    calls_.push_back({call, device, bytes, clock_->Now(), std::this_thread::get_id(), reached});
}

void SimulatedMotionDevice::FindDevices()
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::FindDevices, 0);
    found_ = attached_;
    usable_ = found_;
    recentError_ = kNoMotionError;
}

uint16_t SimulatedMotionDevice::NumberOfDevices()
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::NumberOfDevices, 0);
    return found_;
}

void SimulatedMotionDevice::InitPorts(uint8_t device)
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::InitPorts, device);
    if (!Attached(device))
        recentError_ = "Device " + std::to_string(device) + " is not attached";
    else if (initPortsError_)
        recentError_ = *initPortsError_;
}

std::string SimulatedMotionDevice::RecentError()
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::RecentError, 0);
    return recentError_;
}

void SimulatedMotionDevice::ClearRecentError()
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::ClearRecentError, 0);
    recentError_ = kNoMotionError;
}

bool SimulatedMotionDevice::DirectionA(uint8_t device, uint8_t direction0, uint8_t direction1)
{
    std::lock_guard lock(mutex_);
    Record(MotionCall::DirectionA, device, MotionCommand{direction0, direction1});
    return Attached(device) && !directionAFails_;
}

bool SimulatedMotionDevice::WriteDevice(uint8_t device, const MotionCommand& command)
{
    std::function<void(size_t)> onWrite;
    size_t writes = 0;
    bool reached = false;
    {
        std::lock_guard lock(mutex_);
        reached = Attached(device);
        Record(MotionCall::WriteDevice, device, command, reached);
        if (!reached)
            recentError_ = "Device " + std::to_string(device) + " is not attached";
        writes = ++writes_;
        onWrite = onWrite_;
    }
    written_.notify_all();
    if (onWrite)
        onWrite(writes);
    return reached;
}

} // namespace orvan
