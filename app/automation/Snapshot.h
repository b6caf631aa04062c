#pragma once
// orvan FILE --render none|points|surface [--output base|live|texture|texture-line] --snapshot OUT.bmp:
// opens the scan or model file as "Open Scan" does, chooses the render and output modes as the
// lists would, draws the 3D view once and saves it as a bitmap. Needs a GL-capable display.

#include <optional>

namespace orvan {

// The exit code (0, or 1 with the reason on stderr) when the arguments ask for a snapshot;
// nothing when they do not. Call with the QApplication made.
std::optional<int> RunSnapshotCommand(int argc, char** argv);

} // namespace orvan
