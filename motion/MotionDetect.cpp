#include "motion/MotionDetect.h"

#include <exception>
#include <string>

namespace orvan {

namespace {

// The device's error text arrives in a buffer of 260 characters, terminator included.
constexpr size_t kErrorTextCapacity = 259;

} // namespace

bool DetectMotionDevice(MotionSettings& motion, MotionDevice& device, Reporter& reporter)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    motion.DeviceNumber.store(0, relaxed);
    device.FindDevices();
    if (device.NumberOfDevices() == 0) {
        motion.DeviceFound.store(false, relaxed);
        return false;
    }
    const uint8_t number = motion.DeviceNumber.load(relaxed);
    device.InitPorts(number);
    std::string error = device.RecentError();
    if (error.size() > kErrorTextCapacity)
        error.resize(kErrorTextCapacity);
    if (error == kNoMotionError) {
        motion.DeviceFound.store(true, relaxed);
        InitMotionPorts(motion, device);
        return true;
    }
    // Anything else is an error, an empty text included.
    motion.DeviceFound.store(false, relaxed);
    reporter.Tell(MessageKind::Information, "Error: " + error);
    device.ClearRecentError();
    return false;
}

void InitMotionPorts(MotionSettings& motion, MotionDevice& device)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    if (!motion.DeviceFound.load(relaxed))
        return;
    motion.StepPosition.store(0, relaxed);
    bool ready = false;
    try {
        ready = device.DirectionA(motion.DeviceNumber.load(relaxed), 0xFF, 0xFF);
    } catch (const std::exception&) {
        ready = false; // a device that fails here leaves the ports unusable, nothing more
    }
    motion.PortsReady.store(ready, relaxed);
}

} // namespace orvan
