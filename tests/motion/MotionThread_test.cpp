// The motion thread against the simulated device. These run under ThreadSanitizer too.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "GateClock.h"
#include "SimulatedMotion.h"
#include "session/Scanner.h"
#include "motion/MotionControl.h"
#include "motion/MotionSync.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using namespace std::chrono_literals;
using testing::RecordingReporter;
using testing::SimulatedMotion;

// Polls cond for up to ten seconds (threads under a sanitizer are slow).
template <typename Cond>
bool Eventually(Cond cond)
{
    for (int i = 0; i < 2000; ++i) {
        if (cond())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return cond();
}

// Continuous mode on the machine's clock with short pauses, so a running thread idles.
struct ContinuousRun : ::testing::Test {
    SimulatedMotion m;
    RecordingReporter reporter;

    void SetUp() override
    {
        m.state.clock = std::make_shared<SteadyClock>();
        m.settings().ControlMode = 1;
        m.settings().TrainSize = 3;
        m.settings().StepDelayMs = 1;
        m.settings().SettleTimeMs = 1;
        m.settings().Direction1 = false; // start-up turns it to "Direction 1"
        InitMotionPage(m.state);
    }
};

TEST_F(ContinuousRun, RunTwiceStartsAndStopsTheThread)
{
    std::vector<std::string> captions{m.state.page.RunCaption};
    ToggleMotorRun(m.state, reporter);
    captions.push_back(m.state.page.RunCaption);
    EXPECT_EQ(m.state.page.RunLook, RunButtonLook::RedBold);
    EXPECT_TRUE(m.settings().MotorRunning.load());
    EXPECT_EQ(m.state.threads.Running(), 1);
    ASSERT_TRUE(m.device->WaitForWrites(7, 10s)); // more than two trains

    ToggleMotorRun(m.state, reporter);
    captions.push_back(m.state.page.RunCaption);
    EXPECT_EQ(m.state.page.RunLook, RunButtonLook::Normal);
    EXPECT_FALSE(m.settings().MotorRunning.load());
    EXPECT_EQ(captions, (std::vector<std::string>{"Run", "Stop", "Run"}));

    // The thread ends by itself after its current train, which it completes.
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    m.state.threads.JoinAll();
    EXPECT_EQ(m.device->WriteCount() % 3, 0u);
    EXPECT_EQ(m.settings().StepPosition.load(), static_cast<int32_t>(m.device->WriteCount()));
    EXPECT_EQ(m.settings().MotorSelect.load(), 1);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ContinuousRun, StoppingMidTrainFinishesTheTrainAndItsSettleTime)
{
    auto clock = std::make_shared<testing::FakeClock>();
    m.state.clock = clock;
    m.settings().TrainSize = 5;
    m.settings().StepDelayMs = 10;
    m.settings().SettleTimeMs = 100;
    // The user presses Stop while the second step of the first train goes out.
    m.device->SetOnWrite([&](size_t writes) {
        if (writes == 2)
            m.settings().MotorRunning = false;
    });
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    m.state.threads.JoinAll();
    EXPECT_EQ(m.device->WriteCount(), 5u);
    EXPECT_EQ(clock->NowMs(), 5 * 10 + 100);
}

TEST_F(ContinuousRun, AStoppedThreadReplacedQuicklyStepsNoMoreBesideItsSuccessor)
{
    auto gate = std::make_shared<testing::GateClock>();
    m.state.clock = gate;
    m.settings().TrainSize = 5;
    gate->Pass(1);
    ToggleMotorRun(m.state, reporter);
    // The first thread made one step and waits in the pause before its second.
    ASSERT_TRUE(m.device->WaitForWrites(1, 10s));
    ASSERT_TRUE(gate->WaitUntilHeld(1));
    const std::thread::id first = m.device->Writes().front().thread;
    ToggleMotorRun(m.state, reporter); // Stop
    ToggleMotorRun(m.state, reporter); // and Run again at once
    EXPECT_EQ(m.state.page.RunCaption, "Stop");
    gate->Open();
    ASSERT_TRUE(m.device->WaitForWrites(1 + 10, 10s)); // two trains of the new run
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    m.state.threads.JoinAll();

    // The old train ended at its next step: after the restart only the new thread stepped.
    const auto writes = m.device->Writes();
    const auto fromFirst =
        std::count_if(writes.begin(), writes.end(), [&](const auto& w) { return w.thread == first; });
    EXPECT_EQ(fromFirst, 1);
    EXPECT_EQ(m.settings().StepPosition.load(), static_cast<int32_t>(writes.size()));
}

TEST_F(ContinuousRun, ADeviceLostWhileRunningIsFoundAgainByStopAndRun)
{
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(m.device->WaitForWrites(1, 10s));
    m.device->SetAttached(0); // unplugged: the next step fails
    ASSERT_TRUE(Eventually([&] { return !m.settings().PortsReady.load(); }));
    const int32_t position = m.settings().StepPosition.load();

    // Stop looks for the device first; without it the motor stops with the warning.
    ToggleMotorRun(m.state, reporter);
    EXPECT_EQ(
        reporter.MessageTexts(),
        (std::vector<std::string>{"Could Not Perform Sync with Motor. Check that USB Device is Connected"}));
    EXPECT_FALSE(m.settings().MotorRunning.load());
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    EXPECT_EQ(m.settings().StepPosition.load(), position); // the failed steps counted nothing

    // Plugged in again, Run finds it, sets it up and steps.
    m.device->SetAttached(1);
    const size_t before = m.device->WriteCount();
    ToggleMotorRun(m.state, reporter);
    EXPECT_TRUE(m.settings().PortsReady.load());
    ASSERT_TRUE(m.device->WaitForWrites(before + 3, 10s));
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    m.state.threads.JoinAll();
    EXPECT_EQ(m.settings().StepPosition.load(), static_cast<int32_t>(m.device->WriteCount() - before));
}

TEST_F(ContinuousRun, ShutdownEndsAThreadInsideALongPause)
{
    m.settings().TrainSize = 1;
    m.settings().StepDelayMs = 0;
    m.settings().SettleTimeMs = 1000 * 1000;
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(m.device->WaitForWrites(1, 10s));
    m.state.threads.StopAll(); // returns at once instead of after the settle time
    EXPECT_EQ(m.state.threads.Running(), 0);
    EXPECT_EQ(m.device->WriteCount(), 1u);
}

TEST_F(ContinuousRun, ScannerGoingAwayWithTheMotorRunningIsClean)
{
    auto device = m.device;
    {
        Scanner scanner;
        scanner.motion.device = device;
        scanner.motion.settings->ControlMode = 1;
        scanner.motion.settings->SettleTimeMs = 1000 * 1000;
        InitMotionPage(scanner.motion);
        ToggleMotorRun(scanner.motion, reporter);
        ASSERT_TRUE(device->WaitForWrites(1, 10s));
    }
    const size_t writes = device->WriteCount();
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(device->WriteCount(), writes);
}

TEST_F(ContinuousRun, SettingsChangeWhileTheThreadRuns)
{
    ToggleMotorRun(m.state, reporter);
    for (int i = 0; i < 50; ++i) {
        MoveStepRateSlider(m.state, i % 3);
        MoveTrainSizeSlider(m.state, 1 + i % 4);
        MoveSettleTimeSlider(m.state, i % 2);
        ToggleDirection(m.state);
        MarkStartPosition(m.state);
        std::this_thread::sleep_for(1ms);
    }
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    m.state.threads.JoinAll();
    EXPECT_GT(m.device->WriteCount(), 0u);
}

TEST_F(ContinuousRun, SyncHooksToggleTheMotor)
{
    SetSyncToScanStart(m.state, true);
    ASSERT_TRUE(MotionPreCheck(m.state, reporter));
    SyncMotionOnStart(m.state, reporter);
    EXPECT_TRUE(m.settings().SyncActive);
    EXPECT_EQ(m.state.page.RunCaption, "Stop");
    EXPECT_EQ(m.state.threads.Running(), 1);
    StepOnFrame(m.state); // continuous mode: frames step nothing themselves
    EXPECT_TRUE(m.settings().MotorRunning.load());

    SyncMotionOnPause(m.state, reporter);
    EXPECT_FALSE(m.settings().SyncActive);
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));

    SyncMotionOnStart(m.state, reporter);
    EXPECT_EQ(m.state.page.RunCaption, "Stop");
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_FALSE(m.settings().SyncActive);
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    EXPECT_FALSE(m.settings().MotorRunning.load());

    // Finishing after a pause toggles an idle motor: it starts.
    SyncMotionOnStart(m.state, reporter);
    SyncMotionOnPause(m.state, reporter);
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_EQ(m.state.page.RunCaption, "Stop");
    EXPECT_TRUE(m.settings().MotorRunning.load());
    EXPECT_GE(m.state.threads.Running(), 1);
    ToggleMotorRun(m.state, reporter);
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ContinuousRun, SyncOffLeavesARunningMotorAloneUntilTheFinish)
{
    ToggleMotorRun(m.state, reporter);
    SyncMotionOnPause(m.state, reporter);
    SyncMotionOnStart(m.state, reporter);
    EXPECT_EQ(m.state.page.RunCaption, "Stop");
    EXPECT_TRUE(m.settings().MotorRunning.load());
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
}

TEST_F(ContinuousRun, ControlModeChangeDoesNotStopTheThreadAndFramesMayStepBesideIt)
{
    SetSyncToScanStart(m.state, true);
    SyncMotionOnStart(m.state, reporter);
    ASSERT_EQ(m.state.threads.Running(), 1);
    SelectControlMode(m.state, 1); // step-wise while the thread still runs
    StepOnFrame(m.state);          // a main-thread train beside the thread's
    // The frame's train ends by clearing MotorRunning, which ends the thread too.
    EXPECT_FALSE(m.settings().MotorRunning.load());
    ASSERT_TRUE(Eventually([&] { return m.state.threads.Running() == 0; }));
    for (const auto& w : m.device->Writes())
        EXPECT_EQ(w.bytes[0], 0x0B);
}

} // namespace
} // namespace orvan
