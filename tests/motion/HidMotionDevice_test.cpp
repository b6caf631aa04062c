// The hidapi adapter on a machine without the device: enumeration finds none, and every call
// fails cleanly with an error text instead of crashing.

#include <gtest/gtest.h>

#include "core/Reporter.h"
#include "motion/MotionDetect.h"
#include "platform/usb/HidMotionDevice.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

TEST(HidMotionDevice, WithoutTheDeviceFindsNoneAndFailsCleanly)
{
    HidMotionDevice device;
    device.FindDevices();
    if (device.NumberOfDevices() != 0)
        GTEST_SKIP() << "a USB I/O device is attached";
    EXPECT_TRUE(device.Found().empty());
    EXPECT_EQ(device.RecentError(), kNoMotionError);

    device.InitPorts(0);
    EXPECT_NE(device.RecentError(), kNoMotionError);
    device.ClearRecentError();
    EXPECT_EQ(device.RecentError(), kNoMotionError);
    EXPECT_FALSE(device.DirectionA(0, 0xFF, 0xFF));
    device.WriteDevice(0, MotionCommand{0x0B, 0x03, 0x00, 0x01, 0xFF});
    device.WriteDevice(255, MotionCommand{});
    EXPECT_NE(device.RecentError(), kNoMotionError);
}

TEST(HidMotionDevice, DetectionWithoutTheDeviceReportsNoneAndShowsNothing)
{
    HidMotionDevice device;
    device.FindDevices();
    if (device.NumberOfDevices() != 0)
        GTEST_SKIP() << "a USB I/O device is attached";
    MotionSettings motion;
    testing::RecordingReporter reporter;
    EXPECT_FALSE(DetectMotionDevice(motion, device, reporter));
    EXPECT_FALSE(motion.DeviceFound.load());
    EXPECT_TRUE(reporter.messages.empty());
}

} // namespace
} // namespace orvan
