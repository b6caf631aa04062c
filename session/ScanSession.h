#pragma once
// The scan session of the "Scan" tab: "Reset" initialises a session, "Grab Texture" takes the
// colour picture, "Start Scan" starts, pauses ("Pause Scan") and resumes ("Resume Scan") the
// accumulation, "Finish Scan" ends it. A session runs on the camera (driving the sweep motor)
// or on a player file: a ".wmv" file plays and its frames are analysed as they come, any
// other file is stepped one frame at a time by the owner's timer (FrameSparkTick) from the
// position slider to its maximum, where the session finishes by itself.
//
// The handlers do not look at the enabled states: the window delivers presses only to enabled
// buttons, and orvan-cli presses what a session needs.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "acquire/IndicatorSignals.h"
#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "acquire/VideoState.h"
#include "core/Reporter.h"
#include "session/AutoIsolation.h"
#include "session/PlayedVideoFile.h"
#include "session/ScanJournalling.h"
#include "session/Scanner.h"
#include "session/TextureGrab.h"

namespace orvan {

// The texts of the six Z edits, "Z 1A", "Z 1B", "Z 2A", "Z 2B", "Z 3A", "Z 3B".
using ZEditTexts = std::array<std::string, 2 * kMarkerCount>;

// Width of the glyph at the right of "Grab Texture" that opens the "Stack Frames" menu.
inline constexpr int32_t kGrabTextureGlyphWidth = 20;

// The camera of a running scan was unplugged (or failed): the session pauses until it is back.
inline constexpr const char* kCameraLostDuringScan =
    "Video Device Lost. The Scan Session Is Paused: Connect the Camera Again to Resume the Scan";

// What the "Scan" tab and its neighbours show.
struct ScanPage {
    ButtonLook StartButton{"Start Scan", false}; // "Resume Scan" shows red and bold
    bool StartEnabled = false;
    bool GrabTextureEnabled = false;
    bool FinishEnabled = false;
    bool StackMenuOpen = false;      // the "Stack Frames" pop-up menu, below the button's left edge
    bool PlayerSliderVisible = true; // the player position slider
    bool FrameStepping = false; // the frame-stepping timer of a non-".wmv" file runs
};


class ScanSession {
public:
    ScanSession(Scanner& scanner, VideoSource& source, Reporter& reporter, IndicatorSignals& indicators,
                TextureGrab& texture, AutoIsolation& isolation);

    // "Reset": while a session is active only after "Proceed with Reset?" is answered Yes.
    void PressReset(const ZEditTexts& zTexts);
    void PressReset() { PressReset(scanner_.markers.ZEditTexts); }
    // The six Z edits go into points A and B of the three markers. A text that is not a number
    // is reported by its edit's name and nothing changes. False when no session was initialised.
    bool InitialiseScanSession(const ZEditTexts& zTexts);

    void PressGrabTexture();
    // A mouse press at x on the "Grab Texture" button of the given width: true when it hit the
    // glyph, which opens the "Stack Frames" menu instead of grabbing.
    bool GrabTextureMouseDown(int32_t x, int32_t buttonWidth);
    void CloseStackMenu() { page.StackMenuOpen = false; }

    void PressStartScan();
    // "Finish Scan": finishes, then disables "Grab Texture", "Start Scan" and "Finish Scan".
    void PressFinishScan();
    void PauseScan();
    void ResumeScan();
    void FinishScan();
    // The video stops under the session (another file opens, the program ends): the session
    // ends where it is, without a finish or a save; no frame is stepped or awaited any more, and
    // its journal stays as it was written.
    void Abandon();

    // "Frame Grab Rate" slider, 0..10: the capture delivers one frame in 11 - position.
    void MoveFrameGrabRate(int32_t position);

    // Frame stepping. The owner's timer asks for the next frame: its number (shown in the
    // status line) while stepping runs and no requested frame is still on its way, else none.
    // Reaching the slider's maximum finishes the session.
    std::optional<int32_t> NextStepFrame();
    // The owner could not deliver the requested frame (past the end of the file): the file
    // has no more frames to scan, so the session finishes.
    void StepFrameMissing();
    // One timer tick on the source itself: asks for the next frame and captures it (the source
    // delivers it to the frame event before returning).
    void FrameSparkTick();
    // After every frame the frame event handled.
    void AfterFrame();
    // A camera event. The camera lost during a running scan pauses it; "Resume Scan" is offered
    // again once the camera is back (plugged in again) and delivers frames of the scan's size.
    void OnDeviceEvent(DeviceEventKind kind, const std::string& device);
    bool CameraLost() const { return cameraLost_; }

    // The journal of the running session, which a crash leaves for recovery.
    ScanJournalling& Journal() { return journal_; }

    ScanPage page;
    // "Finish Scan" shows the scan's surface in the 3D view (ShowFinishedScan). A run without a
    // view (orvan-cli) turns it off: the surface build also patches the grid it would save.
    bool showsFinishedScan = true;

private:
    bool VideoSourceActive() const;
    void SetRenderPoints();

    Scanner& scanner_;
    VideoSource& source_;
    Reporter& reporter_;
    IndicatorSignals& signals_;
    TextureGrab& texture_;
    AutoIsolation& isolation_;
    bool stepRequested_ = false;
    bool cameraLost_ = false;
    std::string lostDevice_; // the camera the running scan lost
    ScanJournalling journal_;
};

} // namespace orvan
