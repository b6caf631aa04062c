#pragma once
// The USB micro I/O device (the U4x1 family: U401, U421 and the U451 relay card) through hidapi
// on Linux's hidraw driver. Users need read and write access to the device's hidraw node: see
// assets/udev/70-orvan-usb-io.rules.
//
// A device that fails a call (unplugged, say) is lost: nothing reopens it by its old node, which
// may belong to another device by then; the next FindDevices enumerates again by vendor and
// product id.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "motion/MotionDevice.h"

namespace orvan {

struct HidMotionDeviceInfo {
    std::string path;    // the hidraw node
    uint16_t productId;
    std::string product; // the device's own name, when it gives one
};

class HidMotionDevice final : public MotionDevice {
public:
    static constexpr uint16_t kVendorId = 0x0DE7;
    static constexpr std::array<uint16_t, 3> kProductIds{0x0191, 0x01A5, 0x01C3};
    // How long the device may take to answer a command that waits for its answer.
    static constexpr int kReplyTimeoutMs = 1000;

    HidMotionDevice();
    ~HidMotionDevice() override;
    HidMotionDevice(const HidMotionDevice&) = delete;
    HidMotionDevice& operator=(const HidMotionDevice&) = delete;

    // What the last FindDevices found, in device-number order.
    std::vector<HidMotionDeviceInfo> Found() const;

    void FindDevices() override;
    uint16_t NumberOfDevices() override;
    void InitPorts(uint8_t device) override;
    std::string RecentError() override;
    void ClearRecentError() override;
    bool DirectionA(uint8_t device, uint8_t direction0, uint8_t direction1) override;
    bool WriteDevice(uint8_t device, const MotionCommand& command) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace orvan
