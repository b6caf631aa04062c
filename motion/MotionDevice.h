#pragma once
// The USB micro I/O device that drives the sweep motor, as the motion code sees it: the few
// calls it makes, with the device's own meaning of their arguments and results. Adapters: the
// hidapi one (platform/usb), SimulatedMotionDevice for tests and demos, and NoMotionDevice where
// there is no way to the device at all.
//
// Implementations are called from the user-interface thread and from the motion thread at the
// same time, and must be safe for that.

#include <array>
#include <cstdint>
#include <string>

namespace orvan {

// One command as the motion code fills it. The device's reports are eight bytes long, so the
// last two bytes of this buffer never travel; they are always zero.
using MotionCommand = std::array<uint8_t, 10>;

// The text RecentError gives when there was no error: exactly one blank.
inline constexpr const char* kNoMotionError = " ";

class MotionDevice {
public:
    virtual ~MotionDevice() = default;

    // Enumerates the attached devices again. Device numbers are indexes into what it found. The
    // recent error goes too: it was about the devices found before (a lost one, say), and must not
    // fail the set-up of the ones found now.
    virtual void FindDevices() = 0;
    // Devices found by the last FindDevices; zero means none.
    virtual uint16_t NumberOfDevices() = 0;
    // Prepares the ports of one device. Failures show only in RecentError.
    virtual void InitPorts(uint8_t device) = 0;
    // The last error's text, or kNoMotionError when there was none since the last clear.
    virtual std::string RecentError() = 0;
    virtual void ClearRecentError() = 0;
    // Sets the two direction bytes of port A (0xFF, 0xFF: every line an output). False when the
    // device could not be told.
    virtual bool DirectionA(uint8_t device, uint8_t direction0, uint8_t direction1) = 0;
    // Sends one command. False when it did not reach the device (unplugged, say); RecentError
    // then says why. A device lost this way stays lost until the next FindDevices.
    virtual bool WriteDevice(uint8_t device, const MotionCommand& command) = 0;
};

// No way to any device: finds none, ignores every command.
class NoMotionDevice : public MotionDevice {
public:
    void FindDevices() override {}
    uint16_t NumberOfDevices() override { return 0; }
    void InitPorts(uint8_t) override {}
    std::string RecentError() override { return kNoMotionError; }
    void ClearRecentError() override {}
    bool DirectionA(uint8_t, uint8_t, uint8_t) override { return false; }
    bool WriteDevice(uint8_t, const MotionCommand&) override { return false; }
};

} // namespace orvan
