#include "motion/MotionSync.h"

#include "motion/MotionControl.h"
#include "motion/MotionDetect.h"
#include "motion/StepTrain.h"

namespace orvan {

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

bool ContinuousRun(const MotionSettings& s)
{
    return s.ControlMode == static_cast<int32_t>(MotionControlMode::ContinuousRun);
}

} // namespace

bool MotionPreCheck(MotionState& motion, Reporter& reporter)
{
    MotionSettings& s = *motion.settings;
    if (!motion.page.SyncToScanStart || s.InterfaceKind != static_cast<int32_t>(MotionInterface::Usb) ||
        s.PortsReady.load(relaxed))
        return true;
    if (DetectMotionDevice(s, *motion.device, reporter)) {
        motion.page.StatusLabel = "Found ";
        if (motion.page.Repaint)
            motion.page.Repaint();
        return true;
    }
    const char* text = "Could Not Perform Sync with Motor. Check that USB Device is Connected";
    reporter.ShowStatus(StatusField::AppMessage, text);
    s.MotorRunning.store(false, relaxed);
    reporter.Tell(MessageKind::Warning, text);
    return false;
}

void SyncMotionOnStart(MotionState& motion, Reporter& reporter)
{
    if (!motion.page.SyncToScanStart)
        return;
    motion.settings->SyncActive = true;
    if (ContinuousRun(*motion.settings))
        ToggleMotorRun(motion, reporter);
}

void SyncMotionOnPause(MotionState& motion, Reporter& reporter)
{
    if (!motion.page.SyncToScanStart)
        return;
    motion.settings->SyncActive = false;
    if (ContinuousRun(*motion.settings))
        ToggleMotorRun(motion, reporter);
}

void SyncMotionOnFinish(MotionState& motion, Reporter& reporter)
{
    motion.settings->SyncActive = false;
    if (ContinuousRun(*motion.settings))
        ToggleMotorRun(motion, reporter);
}

void StepOnFrame(MotionState& motion)
{
    MotionSettings& s = *motion.settings;
    if (s.ControlMode != static_cast<int32_t>(MotionControlMode::StepWise) || !s.SyncActive)
        return;
    s.MotorRunning.store(true, relaxed);
    RunStepTrain(s, *motion.device, *motion.clock);
    s.MotorRunning.store(false, relaxed);
}

} // namespace orvan
