#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "SimulatedMotion.h"
#include "motion/MotionControl.h"
#include "scan/GeneralSettings.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::RecordingReporter;
using testing::SimulatedMotion;

const char* kRunFailedStatus = "Could Not Perform. Check that USB Device is Connected";
const char* kSyncFailedBox = "Could Not Perform Sync with Motor. Check that USB Device is Connected";

TEST(MotionPage, StartUpFillsTheListsSlidersAndLabels)
{
    SimulatedMotion m;
    m.settings().InterfaceKind = 1;
    m.settings().ControlMode = 2;
    m.settings().StepDelayMs = 200;
    m.settings().TrainSize = 16;
    m.settings().SettleTimeMs = 300;
    InitMotionPage(m.state);
    const MotionPage& page = m.state.page;
    EXPECT_EQ(page.InterfaceItems, (std::vector<std::string>{"USB Interface", ""}));
    EXPECT_EQ(page.InterfaceIndex, 0);
    EXPECT_EQ(page.ControlModeItems, (std::vector<std::string>{"Continous Run", "Step Wise"}));
    EXPECT_EQ(page.ControlModeIndex, 1);
    EXPECT_EQ(page.StepRate.Position, 200);
    EXPECT_EQ(page.StepRate.Label, "Step Rate 200"); // the stored delay itself, at start-up only
    EXPECT_EQ(page.TrainSize.Label, "Step Train Size 16");
    EXPECT_EQ(page.SettleTime.Label, "Settle Time 300");
    EXPECT_FALSE(page.SyncToScanStart);
    EXPECT_EQ(page.RunCaption, "Run");

    MoveStepRateSlider(m.state, 200);
    EXPECT_EQ(page.StepRate.Label, "Step Rate 800");
    EXPECT_EQ(m.settings().StepDelayMs.load(), 200);
}

TEST(MotionPage, EveryStartReversesTheStoredDirection)
{
    for (const bool stored : {true, false}) {
        SimulatedMotion m;
        m.settings().Direction1 = stored;
        InitMotionPage(m.state);
        EXPECT_EQ(m.settings().Direction1.load(), !stored);
        EXPECT_EQ(m.state.page.DirectionCaption, stored ? "Direction 2" : "Direction 1");
    }
}

TEST(MotionPage, StoredValuesOutsideTheListsSelectNothing)
{
    for (const int32_t value : {0, 3, -1}) {
        SimulatedMotion m;
        m.settings().InterfaceKind = value;
        m.settings().ControlMode = value;
        InitMotionPage(m.state);
        EXPECT_EQ(m.state.page.InterfaceIndex, -1);
        EXPECT_EQ(m.state.page.ControlModeIndex, -1);
    }
}

TEST(MotionPage, StoredStepParametersAreClampedToTheSliderRangesOnLoad)
{
    struct Case {
        int32_t trainSize, delayMs, settleMs;     // as the settings file holds them
        int32_t wantTrain, wantDelay, wantSettle; // as the motor uses them
    };
    for (const Case c : {Case{2000000000, 5000, 1000000000, 256, 999, 1000}, Case{0, -1, -5, 1, 0, 0},
                         Case{INT32_MIN, INT32_MIN, INT32_MIN, 1, 0, 0}, Case{256, 999, 1000, 256, 999, 1000},
                         Case{1, 0, 0, 1, 0, 0}}) {
        StoredMotionSettings stored;
        stored.TrainSize = c.trainSize;
        stored.StepDelayMs = c.delayMs;
        stored.SettleTimeMs = c.settleMs;
        stored.ControlMode = 2;
        SimulatedMotion m;
        TakeStoredMotionValues(m.settings(), stored);
        ASSERT_EQ(m.settings().TrainSize.load(), c.wantTrain) << c.trainSize;
        EXPECT_EQ(m.settings().StepDelayMs.load(), c.wantDelay) << c.delayMs;
        EXPECT_EQ(m.settings().SettleTimeMs.load(), c.wantSettle) << c.settleMs;
        InitMotionPage(m.state);
        EXPECT_EQ(m.state.page.TrainSize.Position, c.wantTrain);
        EXPECT_EQ(m.state.page.StepRate.Position, c.wantDelay);
        EXPECT_EQ(m.state.page.SettleTime.Position, c.wantSettle);

        // A step-wise Run on the user-interface thread sends what the slider shows, and ends.
        RecordingReporter reporter;
        ToggleMotorRun(m.state, reporter);
        EXPECT_EQ(m.device->WriteCount(), static_cast<size_t>(c.wantTrain));
        EXPECT_EQ(m.clock->NowMs(), int64_t{c.wantTrain} * c.wantDelay + c.wantSettle);
        StoredMotionSettings back;
        GiveStoredMotionValues(m.settings(), back);
        EXPECT_EQ(back.TrainSize, c.wantTrain);
    }
}

TEST(MotionPage, SlidersSetTheirFieldsAndLabels)
{
    SimulatedMotion m;
    InitMotionPage(m.state);
    int repaints = 0;
    m.state.page.Repaint = [&] { ++repaints; };
    MoveStepRateSlider(m.state, 0);
    EXPECT_EQ(m.state.page.StepRate.Label, "Step Rate 1000");
    MoveTrainSizeSlider(m.state, 256);
    EXPECT_EQ(m.settings().TrainSize.load(), 256);
    EXPECT_EQ(m.state.page.TrainSize.Label, "Step Train Size 256");
    MoveSettleTimeSlider(m.state, 1000);
    EXPECT_EQ(m.settings().SettleTimeMs.load(), 1000);
    EXPECT_EQ(m.state.page.SettleTime.Label, "Settle Time 1000");
    MoveTrainSizeSlider(m.state, 0);
    EXPECT_EQ(m.settings().TrainSize.load(), 1);
    EXPECT_EQ(repaints, 4);
}

TEST(MotionPage, ButtonsAndLists)
{
    SimulatedMotion m;
    InitMotionPage(m.state);
    SelectMotionInterface(m.state, 1);
    EXPECT_EQ(m.settings().InterfaceKind, 2);
    SelectControlMode(m.state, 0);
    EXPECT_EQ(m.settings().ControlMode, 1);

    m.settings().StepPosition = -17;
    MarkStartPosition(m.state);
    EXPECT_EQ(m.settings().PositionMark, -17);
    EXPECT_EQ(m.state.page.StartPositionCaption, "Start Set -17");
    m.settings().StepPosition = 40;
    MarkStopPosition(m.state);
    EXPECT_EQ(m.settings().PositionMark, 40);
    EXPECT_EQ(m.state.page.StopPositionCaption, "Stop Set 40");

    m.settings().MotorNumber = 1;
    ToggleMotorNumber(m.state);
    EXPECT_EQ(m.settings().MotorNumber, 2);
    ToggleMotorNumber(m.state);
    EXPECT_EQ(m.settings().MotorNumber, 1);
    m.settings().MotorNumber = 0;
    ToggleMotorNumber(m.state);
    EXPECT_EQ(m.settings().MotorNumber, 1);

    const bool before = m.settings().Direction1.load();
    ToggleDirection(m.state);
    EXPECT_EQ(m.settings().Direction1.load(), !before);
}

TEST(MotionPage, DetectShowsFoundOrNotFound)
{
    SimulatedMotion m;
    InitMotionPage(m.state);
    RecordingReporter reporter;
    PressDetect(m.state, reporter);
    EXPECT_EQ(m.state.page.StatusLabel, "Found ");
    m.device->SetAttached(0);
    PressDetect(m.state, reporter);
    EXPECT_EQ(m.state.page.StatusLabel, "Not Found ");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(MotionPage, DetectAndRunDoNothingWithoutUsbInterfaceSelected)
{
    SimulatedMotion m;
    m.settings().InterfaceKind = 0;
    InitMotionPage(m.state);
    RecordingReporter reporter;
    PressDetect(m.state, reporter);
    ToggleMotorRun(m.state, reporter);
    SelectMotionInterface(m.state, 1);
    PressDetect(m.state, reporter);
    ToggleMotorRun(m.state, reporter);
    EXPECT_TRUE(m.device->Calls().empty());
    EXPECT_EQ(m.state.page.StatusLabel, "Status");
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(MotorRun, StepWiseRunsOneTrainShowingStepping)
{
    for (const int32_t mode : {2, 0, 7}) {
        SimulatedMotion m;
        m.settings().ControlMode = mode;
        m.settings().TrainSize = 4;
        m.settings().Direction1 = false; // start-up turns it to "Direction 1"
        InitMotionPage(m.state);
        std::vector<std::string> shown;
        m.state.page.Repaint = [&] { shown.push_back(m.state.page.RunCaption); };
        bool runningDuringTrain = false;
        std::string captionDuringTrain;
        m.device->SetOnWrite([&](size_t) {
            runningDuringTrain = m.settings().MotorRunning.load();
            captionDuringTrain = m.state.page.RunCaption;
        });
        RecordingReporter reporter;
        ToggleMotorRun(m.state, reporter);
        EXPECT_EQ(m.device->WriteCount(), 4u) << mode;
        EXPECT_EQ(m.settings().StepPosition.load(), 4);
        EXPECT_TRUE(runningDuringTrain);
        EXPECT_EQ(captionDuringTrain, "Stepping");
        EXPECT_EQ(m.state.page.RunCaption, "Run");
        EXPECT_EQ(m.state.page.RunLook, RunButtonLook::Normal);
        EXPECT_FALSE(m.settings().MotorRunning.load());
        EXPECT_EQ(m.state.page.StatusLabel, "Found "); // detected first
        EXPECT_EQ(shown, (std::vector<std::string>{"Run", "Stepping", "Run"})); // after "Found "
        EXPECT_EQ(m.state.threads.Running(), 0);
    }
}

TEST(MotorRun, DetectsOnlyWhenThePortsAreNotReady)
{
    SimulatedMotion m;
    InitMotionPage(m.state);
    RecordingReporter reporter;
    ToggleMotorRun(m.state, reporter);
    ToggleMotorRun(m.state, reporter);
    const auto calls = m.device->Calls();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.call == MotionCall::FindDevices; }), 1);
}

TEST(MotorRun, WithoutADeviceWarnsAndStaysIdle)
{
    SimulatedMotion m;
    m.device->SetAttached(0);
    m.settings().ControlMode = 1;
    InitMotionPage(m.state);
    RecordingReporter reporter;
    ToggleMotorRun(m.state, reporter);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kRunFailedStatus);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    EXPECT_EQ(reporter.messages[0].text, kSyncFailedBox);
    EXPECT_FALSE(m.settings().MotorRunning.load());
    EXPECT_EQ(m.state.page.RunCaption, "Run");
    EXPECT_EQ(m.state.threads.Running(), 0);
    EXPECT_EQ(m.device->WriteCount(), 0u);
}

TEST(MotorRun, ADeviceLostAndPluggedInAgainIsFoundAndSetUpAtTheNextRun)
{
    SimulatedMotion m;
    m.settings().TrainSize = 4;
    m.settings().Direction1 = false; // start-up turns it to "Direction 1"
    InitMotionPage(m.state);
    RecordingReporter reporter;
    const auto count = [&](MotionCall call) {
        const auto calls = m.device->Calls();
        return std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.call == call; });
    };
    ToggleMotorRun(m.state, reporter);
    ASSERT_EQ(m.settings().StepPosition.load(), 4);

    // Unplugged and back between two Runs: the next train reaches nothing and counts nothing.
    m.device->SetAttached(0);
    m.device->SetAttached(1);
    ToggleMotorRun(m.state, reporter);
    EXPECT_EQ(m.settings().StepPosition.load(), 4);
    EXPECT_FALSE(m.settings().PortsReady.load());

    // The Run after it finds the device again and sets its port up before stepping.
    ToggleMotorRun(m.state, reporter);
    EXPECT_EQ(count(MotionCall::FindDevices), 2);
    EXPECT_EQ(count(MotionCall::DirectionA), 2);
    EXPECT_TRUE(m.settings().PortsReady.load());
    EXPECT_EQ(m.settings().StepPosition.load(), 4); // restarted at 0 by the detection
    const auto writes = m.device->Writes();
    ASSERT_EQ(writes.size(), 12u);
    EXPECT_TRUE(std::all_of(writes.begin() + 8, writes.end(), [](const auto& w) { return w.reached; }));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(MotorRun, DeviceErrorShowsTheErrorThenTheWarning)
{
    SimulatedMotion m;
    m.device->SetInitPortsError("Timeout");
    InitMotionPage(m.state);
    RecordingReporter reporter;
    ToggleMotorRun(m.state, reporter);
    EXPECT_EQ(reporter.MessageTexts(), (std::vector<std::string>{"Error: Timeout", kSyncFailedBox}));
}

} // namespace
} // namespace orvan

namespace orvan {
namespace {

TEST(MotionPage, StoredValuesComeInAndGoBackUnchanged)
{
    StoredMotionSettings stored;
    stored.MotorNumber = 2;
    stored.MotorSelect = 5;
    stored.Direction1 = false;
    stored.TrainSize = 256;
    stored.StepDelayMs = 999;
    stored.InterfaceKind = 0;
    stored.SettleTimeMs = 7;
    stored.ControlMode = 1;
    stored.PositionMark = -250;
    MotionSettings motion;
    TakeStoredMotionValues(motion, stored);
    StoredMotionSettings back;
    GiveStoredMotionValues(motion, back);
    EXPECT_EQ(back.MotorNumber, 2);
    EXPECT_EQ(back.MotorSelect, 5);
    EXPECT_FALSE(back.Direction1);
    EXPECT_EQ(back.TrainSize, 256);
    EXPECT_EQ(back.StepDelayMs, 999);
    EXPECT_EQ(back.InterfaceKind, 0);
    EXPECT_EQ(back.SettleTimeMs, 7);
    EXPECT_EQ(back.ControlMode, 1);
    EXPECT_EQ(back.PositionMark, -250);
}

} // namespace
} // namespace orvan
