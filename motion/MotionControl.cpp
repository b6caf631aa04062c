#include "motion/MotionControl.h"

#include <string>

#include "motion/MotionDetect.h"
#include "motion/StepTrain.h"

namespace orvan {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

void Repaint(const MotionPage& page)
{
    if (page.Repaint)
        page.Repaint();
}

// A list's entry for a 1-based stored value; out of range selects nothing.
int32_t EntryFor(const std::vector<std::string>& items, int32_t value)
{
    return value >= 1 && value <= static_cast<int32_t>(items.size()) ? value - 1 : -1;
}

void SetSlider(MotionSlider& slider, const char* name, int32_t position)
{
    slider.Position = slider.Clamp(position);
    slider.Label = std::string(name) + std::to_string(slider.Position);
}

void ShowRunButton(MotionPage& page, const char* caption, RunButtonLook look)
{
    page.RunCaption = caption;
    page.RunLook = look;
    Repaint(page);
}

} // namespace

void InitMotionPage(MotionState& motion)
{
    MotionSettings& s = *motion.settings;
    MotionPage& page = motion.page;
    page.InterfaceItems = {"USB Interface", ""};
    page.InterfaceIndex = EntryFor(page.InterfaceItems, s.InterfaceKind);
    page.ControlModeItems = {"Continous Run", "Step Wise"};
    page.ControlModeIndex = EntryFor(page.ControlModeItems, s.ControlMode);
    // At start-up every label shows its slider's position, the step rate's too.
    SetSlider(page.StepRate, "Step Rate ", s.StepDelayMs.load(relaxed));
    SetSlider(page.TrainSize, "Step Train Size ", s.TrainSize.load(relaxed));
    SetSlider(page.SettleTime, "Settle Time ", s.SettleTimeMs.load(relaxed));
    ToggleDirection(motion);
}

void SelectMotionInterface(MotionState& motion, int32_t index)
{
    motion.page.InterfaceIndex = index;
    motion.settings->InterfaceKind = index + 1;
}

void SelectControlMode(MotionState& motion, int32_t index)
{
    motion.page.ControlModeIndex = index;
    motion.settings->ControlMode = index + 1;
}

void PressDetect(MotionState& motion, Reporter& reporter)
{
    if (motion.page.InterfaceIndex != 0)
        return;
    const bool found = DetectMotionDevice(*motion.settings, *motion.device, reporter);
    motion.page.StatusLabel = found ? "Found " : "Not Found ";
    Repaint(motion.page);
}

void MoveStepRateSlider(MotionState& motion, int32_t position)
{
    MotionSlider& slider = motion.page.StepRate;
    slider.Position = slider.Clamp(position);
    motion.settings->StepDelayMs.store(slider.Position, relaxed);
    // The slider sets a delay; its label shows it as a rate.
    slider.Label = "Step Rate " + std::to_string(1000 - slider.Position);
    Repaint(motion.page);
}

void MoveTrainSizeSlider(MotionState& motion, int32_t position)
{
    MotionSlider& slider = motion.page.TrainSize;
    SetSlider(slider, "Step Train Size ", position);
    motion.settings->TrainSize.store(slider.Position, relaxed);
    Repaint(motion.page);
}

void MoveSettleTimeSlider(MotionState& motion, int32_t position)
{
    MotionSlider& slider = motion.page.SettleTime;
    SetSlider(slider, "Settle Time ", position);
    motion.settings->SettleTimeMs.store(slider.Position, relaxed);
    Repaint(motion.page);
}

void ToggleDirection(MotionState& motion)
{
    std::atomic<bool>& direction1 = motion.settings->Direction1;
    const bool now = !direction1.load(relaxed);
    direction1.store(now, relaxed);
    motion.page.DirectionCaption = now ? "Direction 1" : "Direction 2";
    Repaint(motion.page);
}

void MarkStartPosition(MotionState& motion)
{
    motion.settings->PositionMark = motion.settings->StepPosition.load(relaxed);
    motion.page.StartPositionCaption = "Start Set " + std::to_string(motion.settings->PositionMark);
    Repaint(motion.page);
}

void MarkStopPosition(MotionState& motion)
{
    motion.settings->PositionMark = motion.settings->StepPosition.load(relaxed);
    motion.page.StopPositionCaption = "Stop Set " + std::to_string(motion.settings->PositionMark);
    Repaint(motion.page);
}

void SetSyncToScanStart(MotionState& motion, bool checked)
{
    motion.page.SyncToScanStart = checked;
}

void ToggleMotorNumber(MotionState& motion)
{
    motion.settings->MotorNumber = motion.settings->MotorNumber == 1 ? 2 : 1;
}

void ToggleMotorRun(MotionState& motion, Reporter& reporter)
{
    MotionSettings& s = *motion.settings;
    MotionPage& page = motion.page;
    if (page.InterfaceIndex != 0)
        return;
    if (!s.PortsReady.load(relaxed)) {
        if (DetectMotionDevice(s, *motion.device, reporter)) {
            page.StatusLabel = "Found ";
            Repaint(page);
        } else {
            reporter.ShowStatus(StatusField::AppMessage, "Could Not Perform. Check that USB Device is Connected");
            // A motor whose device went away while it ran stops here: the button says so.
            if (s.MotorRunning.exchange(false, relaxed))
                ShowRunButton(page, "Run", RunButtonLook::Normal);
            reporter.Tell(MessageKind::Warning,
                          "Could Not Perform Sync with Motor. Check that USB Device is Connected");
            return;
        }
    }
    if (s.MotorRunning.load(relaxed)) {
        // The thread sees this between two trains and ends.
        s.MotorRunning.store(false, relaxed);
        ShowRunButton(page, "Run", RunButtonLook::Normal);
        return;
    }
    if (s.ControlMode == static_cast<int32_t>(MotionControlMode::ContinuousRun)) {
        // The flag is up before the thread starts, so its first test sees it set.
        s.MotorRunning.store(true, relaxed);
        const uint32_t generation = s.RunGeneration.fetch_add(1, relaxed) + 1;
        motion.threads.Start(motion.settings, motion.device, motion.clock, generation);
        ShowRunButton(page, "Stop", RunButtonLook::RedBold);
        return;
    }
    ShowRunButton(page, "Stepping", RunButtonLook::RedBold);
    s.MotorRunning.store(true, relaxed);
    RunStepTrain(s, *motion.device, *motion.clock);
    s.MotorRunning.store(false, relaxed);
    ShowRunButton(page, "Run", RunButtonLook::Normal);
}

} // namespace orvan
