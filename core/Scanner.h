#pragma once
// Everything one running scanner owns: the scan, the markers, the settings and the session
// state. The GUI owns one for the run; every test and every orvan-cli command builds its own.
// Each subsystem keeps its state in its own struct and adds one member here.

#include "motion/MotionState.h"
#include "scan/ScanData.h"

namespace orvan {

struct Scanner {
    ScanData scan;
    MotionState motion;
};

} // namespace orvan
