#include "motion/MotionSettings.h"

#include "scan/GeneralSettings.h"

namespace orvan {

namespace {
constexpr auto relaxed = std::memory_order_relaxed;
}

void TakeStoredMotionValues(MotionSettings& motion, const StoredMotionSettings& stored)
{
    motion.MotorNumber = stored.MotorNumber;
    motion.MotorSelect.store(stored.MotorSelect, relaxed);
    motion.Direction1.store(stored.Direction1, relaxed);
    motion.TrainSize.store(kTrainSizeRange.Clamp(stored.TrainSize), relaxed);
    motion.StepDelayMs.store(kStepDelayMsRange.Clamp(stored.StepDelayMs), relaxed);
    motion.InterfaceKind = stored.InterfaceKind;
    motion.SettleTimeMs.store(kSettleTimeMsRange.Clamp(stored.SettleTimeMs), relaxed);
    motion.ControlMode = stored.ControlMode;
    motion.PositionMark = stored.PositionMark;
}

void GiveStoredMotionValues(const MotionSettings& motion, StoredMotionSettings& stored)
{
    stored.MotorNumber = motion.MotorNumber;
    stored.MotorSelect = motion.MotorSelect.load(relaxed);
    stored.Direction1 = motion.Direction1.load(relaxed);
    stored.TrainSize = motion.TrainSize.load(relaxed);
    stored.StepDelayMs = motion.StepDelayMs.load(relaxed);
    stored.InterfaceKind = motion.InterfaceKind;
    stored.SettleTimeMs = motion.SettleTimeMs.load(relaxed);
    stored.ControlMode = motion.ControlMode;
    stored.PositionMark = motion.PositionMark;
}

} // namespace orvan
