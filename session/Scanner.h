#pragma once
// Everything one running scanner owns: the scan, the markers, the settings and the session
// state. The GUI owns one for the run; every test and every orvan-cli command builds its own.
// Each subsystem keeps its state in its own struct and adds one member here. This is the one
// type that sees every subsystem: code below the session layer takes only the parts it uses.

#include "acquire/AcquireState.h"
#include "acquire/VideoState.h"
#include "calib/MarkerLines.h"
#include "core/ColorScheme.h"
#include "core/ViewSettings.h"
#include "motion/MotionState.h"
#include "scan/GeneralSettings.h"
#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "session/DisplayOptions.h"
#include "session/MarkerPage.h"
#include "session/ModelPagesState.h"
#include "session/ModelViewState.h"
#include "session/OverlayState.h"
#include "session/PatchUndo.h"
#include "session/SessionEvent.h"
#include "session/SessionRevisions.h"
#include "session/UnsavedWork.h"
#include "surface/SoftenHistory.h"
#include "surface/SurfaceEditState.h"

namespace orvan {

struct Scanner {
    ScanData scan;
    AcquireState acquire;
    VideoState video;
    RecordingState recording;
    TranscodeState transcode;
    MarkerSet markers;
    MarkerPage markerPage;     // the points picked for the next marker line
    VideoOverlayState overlay; // area selection, hover label and angle indicators over the video
    ScanFileState file; // capture settings, texture placement, thumbnail of the scan
    ColorScheme colors = DefaultAllColorScheme();
    ViewSettings view;
    ModelViewState modelView; // navigation, drawing switches and texture images of the 3D view
    SoftenHistory soften;
    SurfaceEditState surfaceEdit; // the Adjust page: patch, smooth, soften and clip settings
    PatchUndo patchUndo;          // the grid before the last "Apply" on the "Patch" tab
    UnsavedWork unsaved;          // a finished or edited scan that no file holds yet
    ModelPagesState modelPages;   // colour page, display check boxes, texture pictures
    GeneralSettings settings; // the preferences as loaded from the settings file
    DisplayOptions display; // the display items of the view's context menu
    SessionRevisions revisions; // what changed, for whoever draws it
    // What the session tells whoever shows it: the window, orvan-cli, a test.
    SessionEventChannel events;
    MotionState motion;        // last: its threads end before anything else goes
};

} // namespace orvan
