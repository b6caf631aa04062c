#pragma once
// Everything the motion subsystem keeps for the run: the settings shared with the motion thread,
// the device and the clock the trains use, the page, and the threads started. A copy shares the
// settings, the device and the clock with the original: there is one motor.

#include <memory>

#include "motion/Clock.h"
#include "motion/MotionDevice.h"
#include "motion/MotionPage.h"
#include "motion/MotionSettings.h"
#include "motion/MotionThread.h"

namespace orvan {

struct MotionState {
    // Shared with the motion threads, which may outlive the operation that started them.
    std::shared_ptr<MotionSettings> settings = std::make_shared<MotionSettings>();
    // Without an adapter there is no device: detection finds none.
    std::shared_ptr<MotionDevice> device = std::make_shared<NoMotionDevice>();
    std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    MotionPage page;
    MotionThreads threads; // last: ended and joined first when the state goes
};

} // namespace orvan
