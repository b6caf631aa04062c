#pragma once
// Scripted scans through the window's own controls, for unattended runs, the end-to-end test
// and the user guide's pictures:
//
//   orvan --run-scan VIDEO [--markers M.mcf] [--sweep vertical|horizontal] [--band wide|mid|narrow]
//         [--isolation N] [--first-frame N] [--seconds S] [--screenshots DIR] [--data-folder DIR]
//         -o OUT.osc
//
// VIDEO is a video file (opened in the player and stepped frame by frame from position N of the
// slider, 1 by default, to its end) or the name of a
// camera such as "Synthetic Scanner" (scanned live for S seconds, 10 by default). Without
// --markers, "Use Previous" takes the markers of the last session. The window is shown and
// driven as a user would: the same buttons, lists and sliders, in the same order.

#include <optional>

#include <QStringList>

namespace orvan {

class TdcsMainForm;

// nullopt when the arguments hold no --run-scan; otherwise runs the scan on the window and
// gives the exit code: 0, or 1 with the reason on standard error.
std::optional<int> RunScanFromCommandLine(const QStringList& arguments, TdcsMainForm& window);

} // namespace orvan
