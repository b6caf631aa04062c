#include <gtest/gtest.h>

#include "FakeClock.h"
#include "motion/SimulatedMotionDevice.h"
#include "motion/StepTrain.h"

namespace orvan {
namespace {

using testing::FakeClock;
using testing::Ms;

struct Train {
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SimulatedMotionDevice device{clock};
    MotionSettings motion;

    Train(int32_t steps, int32_t delayMs, int32_t settleMs, bool direction1)
    {
        device.FindDevices();
        motion.TrainSize = steps;
        motion.StepDelayMs = delayMs;
        motion.SettleTimeMs = settleMs;
        motion.Direction1 = direction1;
        motion.MotorSelect = 7;
    }
    void Run() { RunStepTrain(motion, device, *clock); }
};

TEST(StepTrain, CommandBytesForBothDirections)
{
    EXPECT_EQ(StepCommand(true), (MotionCommand{0x0B, 0x03, 0x00, 0x01, 0xFF, 0, 0, 0, 0, 0}));
    EXPECT_EQ(StepCommand(false), (MotionCommand{0x0B, 0x02, 0x00, 0x01, 0xFF, 0, 0, 0, 0, 0}));
}

TEST(StepTrain, SendsOneCommandPerStepAndCountsTheDirection)
{
    struct Case {
        bool direction1;
        int32_t steps;
        uint8_t directionByte;
        int32_t position;
    };
    for (const Case c : {Case{true, 5, 0x03, 5}, Case{false, 4, 0x02, -4}, Case{true, 256, 0x03, 256}}) {
        Train t(c.steps, 10, 0, c.direction1);
        t.motion.StepPosition = 0;
        t.Run();
        const auto writes = t.device.Writes();
        ASSERT_EQ(writes.size(), static_cast<size_t>(c.steps));
        for (const auto& w : writes) {
            EXPECT_EQ(w.device, 0);
            EXPECT_EQ(w.bytes, (MotionCommand{0x0B, c.directionByte, 0x00, 0x01, 0xFF, 0, 0, 0, 0, 0}));
        }
        EXPECT_EQ(t.motion.StepPosition.load(), c.position);
        EXPECT_EQ(t.motion.MotorSelect.load(), 1);
    }
}

TEST(StepTrain, PausesBeforeEachWriteAndSettlesAfterTheLast)
{
    Train t(3, 20, 150, true);
    t.Run();
    const auto writes = t.device.Writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(Ms(writes[0].time), 20); // the first step waits too
    EXPECT_EQ(Ms(writes[1].time), 40);
    EXPECT_EQ(Ms(writes[2].time), 60);
    EXPECT_EQ(t.clock->NowMs(), 210);
    EXPECT_EQ(t.clock->Sleeps(), (std::vector<int64_t>{20, 20, 20, 150}));
}

TEST(StepTrain, ZeroDelaySendsBackToBack)
{
    Train t(4, 0, 0, false);
    t.Run();
    const auto writes = t.device.Writes();
    ASSERT_EQ(writes.size(), 4u);
    for (const auto& w : writes)
        EXPECT_EQ(Ms(w.time), 0);
    EXPECT_EQ(t.motion.StepPosition.load(), -4);
}

TEST(StepTrain, NoStepsForATrainSizeOfZeroOrLessOnlyTheSettleTime)
{
    for (const int32_t steps : {0, -1, -300}) {
        Train t(steps, 50, 70, true);
        t.motion.StepPosition = 12;
        t.Run();
        EXPECT_EQ(t.device.WriteCount(), 0u) << steps;
        EXPECT_EQ(t.motion.StepPosition.load(), 12);
        EXPECT_EQ(t.clock->Sleeps(), (std::vector<int64_t>{70}));
        EXPECT_EQ(t.motion.MotorSelect.load(), 1);
    }
}

TEST(StepTrain, DirectionChangeMidTrainTakesEffectFromTheNextTrain)
{
    Train t(4, 1, 0, true);
    // After the second write the user flips the direction.
    t.device.SetOnWrite([&](size_t writes) {
        if (writes == 2)
            t.motion.Direction1 = false;
    });
    t.Run();
    auto writes = t.device.Writes();
    ASSERT_EQ(writes.size(), 4u);
    for (const auto& w : writes)
        EXPECT_EQ(w.bytes[1], 0x03);
    // The motor made four steps in direction 1, whatever the button says now.
    EXPECT_EQ(t.motion.StepPosition.load(), 4);

    t.Run();
    writes = t.device.Writes();
    ASSERT_EQ(writes.size(), 8u);
    EXPECT_EQ(writes[4].bytes[1], 0x02);
    EXPECT_EQ(t.motion.StepPosition.load(), 0);
}

TEST(StepTrain, ParametersChangedMidTrain)
{
    // The number of steps is fixed at the start; the delay is read before each step and the
    // settle time after the last.
    Train t(3, 10, 5, true);
    t.device.SetOnWrite([&](size_t writes) {
        if (writes == 1) {
            t.motion.TrainSize = 100;
            t.motion.StepDelayMs = 30;
            t.motion.SettleTimeMs = 400;
        }
    });
    t.Run();
    EXPECT_EQ(t.device.WriteCount(), 3u);
    EXPECT_EQ(t.clock->Sleeps(), (std::vector<int64_t>{10, 30, 30, 400}));
}

TEST(StepTrain, StopRequestEndsTheTrainAtOnce)
{
    Train t(10, 5, 100, true);
    std::stop_source stop;
    t.device.SetOnWrite([&](size_t writes) {
        if (writes == 3)
            stop.request_stop();
    });
    RunStepTrain(t.motion, t.device, *t.clock, stop.get_token());
    EXPECT_EQ(t.device.WriteCount(), 3u);
    EXPECT_EQ(t.clock->NowMs(), 15);
}

TEST(StepTrain, OnlyStepsThatReachTheDeviceAreCountedAndAFailureClearsPortsReady)
{
    constexpr size_t kNever = 1000;
    struct Case {
        bool direction1;
        size_t unplugAfter; // writes that reach the device before it goes; 0: gone from the start
        int32_t position;
    };
    for (const Case c : {Case{true, 2, 2}, Case{false, 3, -3}, Case{true, 0, 0}, Case{false, kNever, -5}}) {
        Train t(5, 1, 0, c.direction1);
        t.motion.PortsReady = true;
        if (c.unplugAfter == 0)
            t.device.SetAttached(0);
        t.device.SetOnWrite([&](size_t writes) {
            if (writes == c.unplugAfter)
                t.device.SetAttached(0);
        });
        t.Run();
        // The train goes on; its remaining commands do not reach the device and count nothing.
        EXPECT_EQ(t.device.WriteCount(), 5u);
        EXPECT_EQ(t.motion.StepPosition.load(), c.position) << c.unplugAfter;
        EXPECT_EQ(t.motion.PortsReady.load(), c.unplugAfter == kNever) << c.unplugAfter;
        EXPECT_EQ(t.device.RecentError() != kNoMotionError, c.unplugAfter != kNever);

        // Plugged in again, the device stays lost until it is found anew.
        t.device.SetAttached(1);
        t.Run();
        EXPECT_EQ(t.motion.StepPosition.load(), c.unplugAfter == kNever ? 2 * c.position : c.position);
    }
}

} // namespace
} // namespace orvan
