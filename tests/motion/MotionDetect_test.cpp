#include <gtest/gtest.h>

#include "FakeClock.h"
#include "motion/MotionDetect.h"
#include "motion/SimulatedMotionDevice.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::FakeClock;
using testing::RecordingReporter;

std::vector<MotionCall> CallKinds(const SimulatedMotionDevice& device)
{
    std::vector<MotionCall> kinds;
    for (const auto& c : device.Calls())
        kinds.push_back(c.call);
    return kinds;
}

struct Detection : ::testing::Test {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SimulatedMotionDevice device{clock};
    MotionSettings motion;
    RecordingReporter reporter;
};

TEST_F(Detection, FindsAndPreparesTheDeviceAndRestartsTheCounter)
{
    motion.DeviceNumber = 3;
    motion.StepPosition = 41;
    EXPECT_TRUE(DetectMotionDevice(motion, device, reporter));
    EXPECT_TRUE(motion.DeviceFound.load());
    EXPECT_TRUE(motion.PortsReady.load());
    EXPECT_EQ(motion.DeviceNumber.load(), 0);
    EXPECT_EQ(motion.StepPosition.load(), 0);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(CallKinds(device), (std::vector<MotionCall>{MotionCall::FindDevices, MotionCall::NumberOfDevices,
                                                          MotionCall::InitPorts, MotionCall::RecentError,
                                                          MotionCall::DirectionA}));
    const auto calls = device.Calls();
    EXPECT_EQ(calls[4].bytes[0], 0xFF);
    EXPECT_EQ(calls[4].bytes[1], 0xFF);
}

TEST_F(Detection, NoDeviceReturnsFalseAndSaysNothing)
{
    device.SetAttached(0);
    motion.DeviceFound = true;
    motion.PortsReady = true;
    motion.StepPosition = 9;
    EXPECT_FALSE(DetectMotionDevice(motion, device, reporter));
    EXPECT_FALSE(motion.DeviceFound.load());
    EXPECT_TRUE(motion.PortsReady.load()); // only a later detection changes it
    EXPECT_EQ(motion.StepPosition.load(), 9);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_TRUE(reporter.status.empty());
    EXPECT_EQ(CallKinds(device), (std::vector<MotionCall>{MotionCall::FindDevices, MotionCall::NumberOfDevices}));
}

TEST_F(Detection, NoWayToAnyDeviceFindsNone)
{
    NoMotionDevice none;
    EXPECT_FALSE(DetectMotionDevice(motion, none, reporter));
    EXPECT_FALSE(motion.DeviceFound.load());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Detection, ErrorTextIsShownOnceThenCleared)
{
    struct Case {
        std::string error;
        std::string message;
    };
    for (const Case& c : {Case{"Device does not answer", "Error: Device does not answer"}, Case{"", "Error: "},
                          Case{"  ", "Error:   "}}) {
        SimulatedMotionDevice failing(clock);
        RecordingReporter r;
        failing.SetInitPortsError(c.error);
        motion.PortsReady = false;
        EXPECT_FALSE(DetectMotionDevice(motion, failing, r));
        EXPECT_FALSE(motion.DeviceFound.load());
        EXPECT_FALSE(motion.PortsReady.load());
        ASSERT_EQ(r.messages.size(), 1u);
        EXPECT_EQ(r.messages[0].kind, MessageKind::Information);
        EXPECT_EQ(r.messages[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(r.messages[0].text, c.message);
        // Cleared after the box, and the ports were not touched.
        const auto kinds = CallKinds(failing);
        EXPECT_EQ(kinds.back(), MotionCall::ClearRecentError);
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), MotionCall::DirectionA), 0);
        EXPECT_EQ(failing.RecentError(), kNoMotionError);
    }
}

TEST_F(Detection, FailedDetectionKeepsPortsReady)
{
    ASSERT_TRUE(DetectMotionDevice(motion, device, reporter));
    device.SetInitPortsError("lost");
    EXPECT_FALSE(DetectMotionDevice(motion, device, reporter));
    EXPECT_FALSE(motion.DeviceFound.load());
    EXPECT_TRUE(motion.PortsReady.load());
}

TEST_F(Detection, LongErrorTextIsCutToTheBuffer)
{
    device.SetInitPortsError(std::string(400, 'x'));
    EXPECT_FALSE(DetectMotionDevice(motion, device, reporter));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, "Error: " + std::string(259, 'x'));
}

TEST_F(Detection, DirectionFailureLeavesThePortsNotReadyWithoutAMessage)
{
    device.SetDirectionAFails(true);
    motion.PortsReady = true;
    EXPECT_TRUE(DetectMotionDevice(motion, device, reporter)); // the device itself was found
    EXPECT_TRUE(motion.DeviceFound.load());
    EXPECT_FALSE(motion.PortsReady.load());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Detection, DirectionCallThatThrowsIsSwallowed)
{
    struct Throwing : NoMotionDevice {
        bool DirectionA(uint8_t, uint8_t, uint8_t) override { throw std::runtime_error("port failure"); }
    } throwing;
    motion.DeviceFound = true;
    motion.PortsReady = true;
    EXPECT_NO_THROW(InitMotionPorts(motion, throwing));
    EXPECT_FALSE(motion.PortsReady.load());
}

TEST_F(Detection, InitPortsDoesNothingWithoutADevice)
{
    motion.DeviceFound = false;
    motion.PortsReady = true;
    motion.StepPosition = 5;
    InitMotionPorts(motion, device);
    EXPECT_TRUE(motion.PortsReady.load());
    EXPECT_EQ(motion.StepPosition.load(), 5);
    EXPECT_TRUE(device.Calls().empty());
}

} // namespace
} // namespace orvan
