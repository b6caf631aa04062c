// The hidapi adapter over an in-memory bus: a device that fails is not reopened by its old node,
// which may belong to another device by then; the next enumeration finds it again by its ids.

#include <gtest/gtest.h>

#include <algorithm>

#include "FakeHidapi.h"
#include "motion/MotionDetect.h"
#include "platform/usb/HidMotionDevice.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

constexpr uint16_t kOtherVendor = 0x046D; // a keyboard, say

const MotionCommand kStep{0x0B, 0x03, 0x00, 0x01, 0xFF};

struct HidBus : ::testing::Test {
    void SetUp() override { testing::FakeHidReset(); }
    void TearDown() override { testing::FakeHidReset(); }

    static size_t WritesTo(const std::string& path, uint16_t vendorId)
    {
        const auto written = testing::FakeHidWritten();
        return static_cast<size_t>(std::count_if(written.begin(), written.end(), [&](const auto& w) {
            return w.path == path && w.vendorId == vendorId;
        }));
    }
};

TEST_F(HidBus, FindsOnlyOurProductsAndSetsThemUp)
{
    testing::FakeHidPlug("/dev/hidraw1", kOtherVendor, 0xC31C);
    testing::FakeHidPlug("/dev/hidraw2", HidMotionDevice::kVendorId, 0x0001); // not one of ours
    testing::FakeHidPlug("/dev/hidraw3", HidMotionDevice::kVendorId, HidMotionDevice::kProductIds[0]);
    HidMotionDevice device;
    device.FindDevices();
    ASSERT_EQ(device.NumberOfDevices(), 1);
    EXPECT_EQ(device.Found()[0].path, "/dev/hidraw3");
    device.InitPorts(0);
    EXPECT_EQ(device.RecentError(), kNoMotionError);
    EXPECT_TRUE(device.DirectionA(0, 0xFF, 0xFF));
    EXPECT_TRUE(device.WriteDevice(0, kStep));
    const auto written = testing::FakeHidWritten();
    ASSERT_EQ(written.size(), 3u);
    EXPECT_EQ(written[1].bytes, (std::vector<uint8_t>{0, 0x09, 0xFF, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(written[2].bytes, (std::vector<uint8_t>{0, 0x0B, 0x03, 0x00, 0x01, 0xFF, 0, 0, 0}));
}

TEST_F(HidBus, ALostDeviceIsNotReopenedByItsOldNodeButFoundAgainByItsIds)
{
    testing::FakeHidPlug("/dev/hidraw3", HidMotionDevice::kVendorId, HidMotionDevice::kProductIds[1]);
    HidMotionDevice device;
    device.FindDevices();
    ASSERT_EQ(device.NumberOfDevices(), 1);
    device.InitPorts(0);
    ASSERT_TRUE(device.DirectionA(0, 0xFF, 0xFF));
    ASSERT_TRUE(device.WriteDevice(0, kStep));

    // Unplugged mid-run: the write fails.
    testing::FakeHidUnplug("/dev/hidraw3");
    EXPECT_FALSE(device.WriteDevice(0, kStep));
    EXPECT_NE(device.RecentError(), kNoMotionError);
    // A keyboard gets the old node; the device comes back under a new one.
    testing::FakeHidPlug("/dev/hidraw3", kOtherVendor, 0xC31C);
    testing::FakeHidPlug("/dev/hidraw7", HidMotionDevice::kVendorId, HidMotionDevice::kProductIds[1]);
    device.ClearRecentError();
    EXPECT_FALSE(device.WriteDevice(0, kStep));
    EXPECT_FALSE(device.DirectionA(0, 0xFF, 0xFF));
    EXPECT_NE(device.RecentError(), kNoMotionError);
    EXPECT_EQ(WritesTo("/dev/hidraw3", kOtherVendor), 0u);
    EXPECT_EQ(testing::FakeHidOpened(), (std::vector<std::string>{"/dev/hidraw3"}));

    // The next detection enumerates again, reaches it at its new node and sets it up; the error
    // of the lost one does not fail it.
    MotionSettings motion;
    testing::RecordingReporter reporter;
    EXPECT_TRUE(DetectMotionDevice(motion, device, reporter));
    EXPECT_TRUE(motion.PortsReady.load());
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(device.Found()[0].path, "/dev/hidraw7");
    EXPECT_TRUE(device.WriteDevice(0, kStep));
    EXPECT_EQ(WritesTo("/dev/hidraw7", HidMotionDevice::kVendorId), 3u);
    EXPECT_EQ(WritesTo("/dev/hidraw3", kOtherVendor), 0u);
}

} // namespace
} // namespace orvan
