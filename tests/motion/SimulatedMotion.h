#pragma once
// A motion state wired to a simulated device with one attached unit and a fake clock.

#include <memory>

#include "FakeClock.h"
#include "motion/MotionState.h"
#include "motion/SimulatedMotionDevice.h"

namespace orvan::testing {

struct SimulatedMotion {
    SimulatedMotion()
    {
        state.device = device;
        state.clock = clock;
    }
    MotionSettings& settings() { return *state.settings; }

    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<SimulatedMotionDevice> device = std::make_shared<SimulatedMotionDevice>(clock);
    MotionState state;
};

} // namespace orvan::testing
