#pragma once
// The "Set Line Markers" page: picking a marker line on the video with Alt + click, the three
// marker buttons, "Using Calibrator", the "Sweep Direction" list and the six Z edits. State lives
// in scanner.markerPage (picking) and scanner.markers (records, captions, Z texts); messages go
// to the reporter's status fields.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/VideoMouse.h"
#include "session/ZEditRules.h"

namespace orvan {

// A camera runs or a video file is open.
bool VideoSourceActive(const Scanner& scanner);

// The picking part of a mouse release over the video (any button): with Alt down in the
// video-large arrangement, the first release takes the first point and the next one (with a
// video source running) connects the line; Alt + right release cancels the picking.
void PickOnVideoRelease(Scanner& scanner, Reporter& reporter, const VideoMouseEvent& event);

// Marker buttons 0 "Marker Left" / "Marker Top", 1 "Marker Middle", 2 "Marker Right" /
// "Marker Bottom": stores the connected line and the Z edits' depths as marker `index`. Refuses
// ("Nothing To Mark") without a connected line, and refuses a Z edit that is not a number
// ("Z 2A Is Not a Number") before anything changes. Writes the default marker file (under the
// data folder, when one is known) once all three markers are set. True when the marker is set.
bool SetMarker(Scanner& scanner, Reporter& reporter, int32_t index);

// "Using Calibrator": with all three markers set, markers 0 and 2 get depth 0 and the middle
// marker half their image distance (along x in a "Vertical" sweep, along y otherwise); the Z
// edits follow and the default marker file is written. Does nothing otherwise.
void ApplyCalibrator(Scanner& scanner, Reporter& reporter);

// "Sweep Direction" item 0 "Vertical" or 1 "Horizontal": the direction and the marker button
// captions. The marker records and flags stay.
void ChangeSweepDirection(Scanner& scanner, int32_t item);

// A page of the main tab control was selected (0-based): the "Configure" page shows the picking
// hint while a video source is active; the others clear the hint.
void SelectMainPage(Scanner& scanner, Reporter& reporter, int32_t page);

// A key typed into Z edit `edit` (0..5) with the caret at `caret` and `selected` characters
// selected: the edit's text changes when the key is taken; Beep otherwise.
ZKeyVerdict TypeIntoZEdit(Scanner& scanner, int32_t edit, size_t caret, size_t selected, char key);

// The picked line a marker button would take, as two Alt + releases would leave it: for callers
// without a video display (orvan-cli).
void PickMarkerLine(Scanner& scanner, double ax, double ay, double bx, double by);

// One marker line typed in full: the two points and the two Z edit texts.
struct MarkerLineEntry {
    double AX = 0.0, AY = 0.0, BX = 0.0, BY = 0.0;
    std::string ZA, ZB;
};

// Sets the three markers as the page would: the sweep direction item, then for each line in
// marker order the picked points, the Z texts typed key by key into empty edits and its marker
// button; then "Using Calibrator" when asked. False with `error` set when a Z text cannot be
// typed or a marker is refused.
bool EnterMarkerLines(Scanner& scanner, Reporter& reporter, int32_t sweepItem,
                      const std::array<MarkerLineEntry, kMarkerCount>& lines, bool useCalibrator,
                      std::string& error);

} // namespace orvan
