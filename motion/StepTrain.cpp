#include "motion/StepTrain.h"

namespace orvan {

MotionCommand StepCommand(bool direction1)
{
    MotionCommand command{};
    command[0] = 0x0B;                                         // strobed write
    command[1] = static_cast<uint8_t>(0x02 + (direction1 ? 1 : 0)); // data for port A
    command[2] = 0x00;                                         // port A
    command[3] = 0x01;                                         // strobe line A.1, low-going
    command[4] = 0xFF;                                         // strobe length
    return command;
}

void RunStepTrain(MotionSettings& motion, MotionDevice& device, Clock& clock, std::stop_token stop)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    motion.MotorSelect.store(1, relaxed);
    const bool direction1 = motion.Direction1.load(relaxed);
    const int32_t steps = motion.TrainSize.load(relaxed);
    for (int32_t i = 0; i < steps; ++i) {
        // A buffer of this train's own: a train on another thread never writes into it.
        const MotionCommand command = StepCommand(direction1);
        if (!clock.SleepFor(std::chrono::milliseconds(motion.StepDelayMs.load(relaxed)), stop))
            return;
        device.WriteDevice(motion.DeviceNumber.load(relaxed), command);
        motion.StepPosition.fetch_add(motion.Direction1.load(relaxed) ? 1 : -1, relaxed);
    }
    clock.SleepFor(std::chrono::milliseconds(motion.SettleTimeMs.load(relaxed)), stop);
}

} // namespace orvan
