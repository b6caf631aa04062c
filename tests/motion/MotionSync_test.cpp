#include <gtest/gtest.h>

#include "SimulatedMotion.h"
#include "motion/MotionControl.h"
#include "motion/MotionSync.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::RecordingReporter;
using testing::SimulatedMotion;

const char* kSyncFailed = "Could Not Perform Sync with Motor. Check that USB Device is Connected";

struct Sync : ::testing::Test {
    SimulatedMotion m;
    RecordingReporter reporter;

    void Configure(int32_t controlMode, bool sync)
    {
        m.settings().InterfaceKind = 1;
        m.settings().ControlMode = controlMode;
        m.settings().TrainSize = 2;
        m.settings().StepDelayMs = 3;
        m.settings().SettleTimeMs = 4;
        InitMotionPage(m.state);
        SetSyncToScanStart(m.state, sync);
    }
};

TEST_F(Sync, PreCheckDetectsOnlyWhenSynchronisedOverUsbWithPortsNotReady)
{
    struct Case {
        bool sync;
        int32_t interfaceKind;
        bool portsReady;
        bool detects;
    };
    for (const Case c : {Case{false, 1, false, false}, Case{true, 2, false, false}, Case{true, 0, false, false},
                         Case{true, 1, true, false}, Case{true, 1, false, true}}) {
        SimulatedMotion s;
        s.settings().InterfaceKind = c.interfaceKind;
        s.settings().PortsReady = c.portsReady;
        SetSyncToScanStart(s.state, c.sync);
        RecordingReporter r;
        EXPECT_TRUE(MotionPreCheck(s.state, r));
        EXPECT_EQ(!s.device->Calls().empty(), c.detects);
        EXPECT_EQ(s.state.page.StatusLabel, c.detects ? "Found " : "Status");
        EXPECT_TRUE(r.messages.empty());
    }
}

TEST_F(Sync, PreCheckWithoutADeviceStopsTheReset)
{
    Configure(1, true);
    m.device->SetAttached(0);
    m.settings().MotorRunning = true;
    EXPECT_FALSE(MotionPreCheck(m.state, reporter));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kSyncFailed);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages[0].text, kSyncFailed);
    EXPECT_FALSE(m.settings().MotorRunning.load());
}

TEST_F(Sync, StepWiseWithSyncOnStepsBeforeEveryFrameWhileRunning)
{
    Configure(2, true);
    ASSERT_TRUE(MotionPreCheck(m.state, reporter));
    StepOnFrame(m.state); // the session is paused at first: no train
    EXPECT_EQ(m.device->WriteCount(), 0u);

    SyncMotionOnStart(m.state, reporter);
    EXPECT_TRUE(m.settings().SyncActive);
    EXPECT_EQ(m.device->WriteCount(), 0u); // the start itself steps nothing
    bool runningDuringTrain = false;
    m.device->SetOnWrite([&](size_t) { runningDuringTrain = m.settings().MotorRunning.load(); });
    for (int frame = 0; frame < 3; ++frame)
        StepOnFrame(m.state);
    EXPECT_EQ(m.device->WriteCount(), 6u);
    EXPECT_TRUE(runningDuringTrain);
    EXPECT_FALSE(m.settings().MotorRunning.load());
    EXPECT_EQ(m.clock->NowMs(), 3 * (2 * 3 + 4)); // each frame waits for its whole train

    SyncMotionOnPause(m.state, reporter);
    EXPECT_FALSE(m.settings().SyncActive);
    StepOnFrame(m.state);
    EXPECT_EQ(m.device->WriteCount(), 6u);

    SyncMotionOnStart(m.state, reporter);
    StepOnFrame(m.state);
    EXPECT_EQ(m.device->WriteCount(), 8u);
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_FALSE(m.settings().SyncActive);
    StepOnFrame(m.state);
    EXPECT_EQ(m.device->WriteCount(), 8u);
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Sync, WithSyncOffStartAndPauseLeaveTheMotorAlone)
{
    for (const int32_t mode : {1, 2}) {
        SimulatedMotion s;
        s.settings().ControlMode = mode;
        InitMotionPage(s.state);
        RecordingReporter r;
        EXPECT_TRUE(MotionPreCheck(s.state, r));
        SyncMotionOnStart(s.state, r);
        EXPECT_FALSE(s.settings().SyncActive);
        StepOnFrame(s.state);
        SyncMotionOnPause(s.state, r);
        SyncMotionOnStart(s.state, r);
        EXPECT_TRUE(s.device->Calls().empty()) << mode;
        EXPECT_EQ(s.state.page.RunCaption, "Run");
        EXPECT_EQ(s.state.threads.Running(), 0);
    }
}

TEST_F(Sync, FinishInContinuousModeWithoutADeviceTriesTheMotorAndWarns)
{
    // Sync to Scan Start is off: the finish hook does not look at it.
    Configure(1, false);
    m.device->SetAttached(0);
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Could Not Perform. Check that USB Device is Connected");
    EXPECT_EQ(reporter.MessageTexts(), (std::vector<std::string>{kSyncFailed}));
    EXPECT_EQ(m.state.threads.Running(), 0);
    EXPECT_FALSE(m.settings().MotorRunning.load());
}

TEST_F(Sync, FinishInStepWiseModeOnlyEndsTheSync)
{
    Configure(2, true);
    SyncMotionOnStart(m.state, reporter);
    SyncMotionOnFinish(m.state, reporter);
    EXPECT_FALSE(m.settings().SyncActive);
    EXPECT_TRUE(m.device->Calls().empty());
}

} // namespace
} // namespace orvan
