/*
 * Carries out the Scan tab's session buttons on the shared Scanner state. Reset parses the Z texts
 * and initialises a paused session, Start Scan toggles between ResumeScan and PauseScan, and
 * FinishScan or Abandon end it. Handlers bump revisions.page after changing page flags. For a
 * stepped player file, NextStepFrame hands out one frame number at a time and holds stepRequested_
 * until AfterFrame or StepFrameMissing releases it. AfterFrame finishes the session at the slider
 * maximum, and StepFrameMissing finishes it when a frame cannot be delivered.
 */
#include "session/ScanSession.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/NumberText.h"
#include "motion/MotionSync.h"
#include "session/AdjustActions.h"
#include "session/AngleIndicators.h"
#include "session/Playback.h"
#include "session/RenderCommands.h"
#include "session/SurfaceCommands.h"

namespace orvan {
namespace {

constexpr int32_t kOutputTextureAndScanLine = 4;

// The edit's label: "Z 1A" .. "Z 3B".
std::string ZEditName(size_t edit)
{
    // Edits run A, B per marker. Edit 3 gives 3 / 2 + 1 = 2 and an odd remainder, so "Z 2B".
    return "Z " + std::to_string(edit / 2 + 1) + (edit % 2 == 0 ? "A" : "B");
}

bool ParseZText(std::string_view text, double& value)
{
    // Only spaces are trimmed. An empty or all-space text fails, as does a parsed value that is
    // infinite or NaN.
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    // The length spans the first to the last non-space. For "  1.5 " it is 4 - 2 + 1 = 3, giving
    // "1.5".
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return ParseReal(text, value) && std::isfinite(value);
}

} // namespace

ScanSession::ScanSession(Scanner& scanner, VideoSource& source, Reporter& reporter, IndicatorSignals& signals,
                         TextureGrab& texture, AutoIsolation& isolation)
    : scanner_(scanner), source_(source), reporter_(reporter), signals_(signals), texture_(texture),
      isolation_(isolation), journal_(scanner, reporter)
{
}

bool ScanSession::VideoSourceActive() const
{
    // A session needs either a live camera or an open player file.
    return scanner_.video.VideoLive || scanner_.acquire.PlayerActive;
}

void ScanSession::SetRenderPoints()
{
    // Only the surface mode is switched to 2; any other render mode stays.
    if (scanner_.view.RenderMode == kRenderModeSurface)
        scanner_.view.RenderMode = 2;
}

void ScanSession::PressReset(const ZEditTexts& zTexts)
{
    // With no active session Reset initialises at once. With one, only Yes reinitialises, and No
    // or Cancel keep the running session. MemoryReleased is raised in every case.
    if (!scanner_.acquire.ScanSessionActive ||
        reporter_.Ask(MessageKind::Confirmation, "Proceed with Reset?", MessageButtons::YesNoCancel) ==
            MessageAnswer::Yes)
        InitialiseScanSession(zTexts);
    scanner_.events.Raise(SessionEvent::MemoryReleased);
}

bool ScanSession::InitialiseScanSession(const ZEditTexts& zTexts)
{
    MarkerSet& markers = scanner_.markers;
    // When not ready, the texts are not parsed, but the view below is still reset before false is
    // returned.
    const bool ready = VideoSourceActive() && markers.AllSet();
    // All six are checked before anything changes, so a bad one leaves no marker half updated.
    std::array<double, 2 * kMarkerCount> z{};
    if (ready) {
        for (size_t i = 0; i < z.size(); ++i) {
            if (!ParseZText(zTexts[i], z[i])) {
                reporter_.Tell(MessageKind::Warning, ZEditName(i) + " Is Not a Number");
                return false;
            }
        }
    }
    // A failed motion pre-check returns before the view or the markers change.
    if (!MotionPreCheck(scanner_.motion, reporter_))
        return false;

    ViewSettings& view = scanner_.view;
    view.RenderMode = 2;
    view.OutputMode = kOutputTextureAndScanLine;
    scanner_.modelPages.DepthImageVisible = false;
    page.PlayerSliderVisible = true;
    isolation_.ApplySlider();
    ++scanner_.revisions.page;

    if (!ready) {
        // When markers are all set but no video source is active, false comes back without a
        // warning.
        if (!markers.AllSet())
            reporter_.Tell(MessageKind::Warning, "No Video or One or More Markers Not Set");
        return false;
    }
    for (size_t m = 0; m < kMarkerCount; ++m) {
        // The markers are written before the all-zero check, so zero texts reach the markers even
        // though no session starts.
        markers.MarkerLines[m].ZA = z[2 * m];
        markers.MarkerLines[m].ZB = z[2 * m + 1];
    }
    bool initialised = false;
    // All six Z values zero is refused. No session starts, yet the status line below still reports
    // the reset.
    if (std::all_of(z.begin(), z.end(), [](double v) { return v == 0.0; })) {
        reporter_.Tell(MessageKind::Warning, "Marker Z Values Not Set Correctly. All Z Values are Zero");
    } else {
        AcquireState& st = scanner_.acquire;
        SetRenderPoints();
        // The session starts paused, so the first Start Scan resumes it.
        st.ScanPaused = true;
        st.ScanSessionActive = true;
        st.GridReady = true;
        scanner_.file.ModelFileLoaded = false;
        page.StartButton = {"Start Scan", false};
        ResetClipBox(scanner_);
        scanner_.video.controls.ApplyEnabled = true;
        ResetScanGrid(scanner_.scan.grid, scanner_.scan.FrameWidth, scanner_.scan.FrameHeight);
        PlaceAngleIndicators(scanner_);
        page.GrabTextureEnabled = true;
        page.StartEnabled = false;
        page.FinishEnabled = false;
        texture_.StartSession();
        // The scan shows in the 3D view as it grows; the render choice starts over.
        EndIntro(scanner_);
        scanner_.modelView.RenderChosen = false;
        journal_.Start();
        cameraLost_ = false;
        ++scanner_.revisions.grid;
        initialised = true;
    }
    reporter_.ShowStatus(StatusField::AppMessage, " Scan Session Reset and Initialized");
    return initialised;
}

void ScanSession::PressGrabTexture()
{
    // Without a video source the press is ignored and the page flags stay as they were.
    if (!VideoSourceActive())
        return;
    texture_.Begin();
    page.GrabTextureEnabled = true;
    page.StartEnabled = true;
    page.FinishEnabled = false;
    ++scanner_.revisions.page;
}

bool ScanSession::GrabTextureMouseDown(int32_t x, int32_t buttonWidth)
{
    // The glyph is the rightmost kGrabTextureGlyphWidth pixels. On a 120-pixel button, x from 100
    // up opens the menu, and a smaller x returns false.
    if (x < buttonWidth - kGrabTextureGlyphWidth)
        return false;
    page.StackMenuOpen = true;
    ++scanner_.revisions.page;
    return true;
}

void ScanSession::PressStartScan()
{
    const AcquireState& st = scanner_.acquire;
    // Without a live camera, the player must be open and no texture grab may be pending. The page
    // flags below are set whichever branch runs.
    if (!scanner_.video.VideoLive && (!st.PlayerActive || st.TextureGrabPending))
        reporter_.ShowStatus(StatusField::AppMessage, "No Video Available or Video Not Ready");
    else if (st.GridReady && st.ScanSessionActive)
        st.ScanPaused ? ResumeScan() : PauseScan();
    page.GrabTextureEnabled = true;
    page.StartEnabled = true;
    page.FinishEnabled = true;
    ++scanner_.revisions.page;
}

void ScanSession::PressFinishScan()
{
    FinishScan();
    page.GrabTextureEnabled = false;
    page.StartEnabled = false;
    page.FinishEnabled = false;
    ++scanner_.revisions.page;
}

void ScanSession::PauseScan()
{
    AcquireState& st = scanner_.acquire;
    if (st.PlayerActive) {
        // A stepped file just stops stepping, while a played file has its player paused if it is
        // running.
        if (!IsPlayedVideoFile(st.PlayerFileName))
            page.FrameStepping = false;
        else if (!scanner_.video.PlayerPaused)
            TogglePlayerPause(scanner_, source_, reporter_);
        reporter_.ShowStatus(StatusField::AppMessage, "Scan Session Paused");
    } else if (scanner_.video.VideoLive) {
        SyncMotionOnPause(scanner_.motion, reporter_);
    }
    page.PlayerSliderVisible = true;
    source_.SetBurst(true);
    st.ScanPaused = true;
    page.StartButton = {"Resume Scan", true};
    reporter_.ShowStatus(StatusField::AppStatus, "Scan Session Paused");
    signals_.StopAlertSound();
    ++scanner_.revisions.page;
}

void ScanSession::ResumeScan()
{
    AcquireState& st = scanner_.acquire;
    if (scanner_.view.RenderMode == kRenderModeSurface) {
        SetRenderPoints();
        scanner_.view.ViewDirty = true;
    }
    st.ScanPaused = false;
    page.StartButton = {"Pause Scan", false};
    reporter_.ShowStatus(StatusField::AppStatus, "Scan Session In Progress");
    if (st.PlayerActive) {
        reporter_.ShowStatus(StatusField::AppMessage, "Scan Session In Progress");
        // Stepping restarts at the slider position, which RunScanSession sets past its texture
        // frames.
        st.ProcessedFrameCount = scanner_.video.controls.PlayerPosition;
        if (!IsPlayedVideoFile(st.PlayerFileName)) {
            // A stepped file keeps its player paused and is fed one frame at a time.
            // stepRequested_ is cleared so the next NextStepFrame hands out a frame.
            source_.SetBurst(false);
            if (!scanner_.video.PlayerPaused)
                TogglePlayerPause(scanner_, source_, reporter_);
            page.FrameStepping = true;
            stepRequested_ = false;
        } else {
            page.PlayerSliderVisible = false;
        }
    } else if (scanner_.video.VideoLive) {
        SyncMotionOnStart(scanner_.motion, reporter_);
    }
    ++scanner_.revisions.page;
}

void ScanSession::FinishScan()
{
    // The grabber is reset even without an active session. The rest runs only for an active
    // session, so a second call just stops the alert sound.
    source_.SetFrameGrabber(FrameGrabberMode::BothStreams);
    AcquireState& st = scanner_.acquire;
    if (st.ScanSessionActive) {
        journal_.Finish();
        cameraLost_ = false;
        st.ScanSessionActive = false;
        MarkScanFinished(scanner_);
        ForgetAdjustUndo(scanner_);
        // The scan shows as its surface; the build's own texts come before the session's.
        if (showsFinishedScan)
            ShowFinishedScan(scanner_, reporter_, !texture_.state.FirstTextureOfSession);
        page.StartButton = {"Start Scan", false};
        reporter_.ShowStatus(StatusField::AppStatus, "Scan Session Finalized");
        page.FrameStepping = false;
        stepRequested_ = false;
        signals_.HideOverlay(1);
        signals_.HideOverlay(6);
        source_.SetBurst(true);
        if (st.PlayerActive) {
            reporter_.ShowStatus(StatusField::AppMessage, "Scan Session Finalized");
            page.PlayerSliderVisible = true;
            ClosePlayerFile(scanner_, source_);
            // Only player sessions ask for a save, and only after the file is closed.
            scanner_.events.Raise(SessionEvent::SaveRequested);
        } else if (scanner_.video.VideoLive) {
            SyncMotionOnFinish(scanner_.motion, reporter_);
        }
        ++scanner_.revisions.page;
        scanner_.events.Raise(SessionEvent::ScanFinished);
    }
    signals_.StopAlertSound();
}

void ScanSession::Abandon()
{
    AcquireState& st = scanner_.acquire;
    // Abandon also acts when stepping is on without an active session.
    if (!st.ScanSessionActive && !page.FrameStepping)
        return;
    if (st.ScanSessionActive)
        journal_.Stop();
    st.ScanSessionActive = false;
    st.ScanPaused = false;
    cameraLost_ = false;
    stepRequested_ = false;
    page.FrameStepping = false;
    page.StartButton = {"Start Scan", false};
    page.StartEnabled = false;
    page.GrabTextureEnabled = false;
    page.FinishEnabled = false;
    page.PlayerSliderVisible = true;
    signals_.HideOverlay(1);
    signals_.HideOverlay(6);
    signals_.StopAlertSound();
    ++scanner_.revisions.page;
}

void ScanSession::OnDeviceEvent(DeviceEventKind kind, const std::string& device)
{
    AcquireState& st = scanner_.acquire;
    // Only a running camera scan reacts to a lost device; player sessions ignore it.
    const bool cameraScan = st.ScanSessionActive && !st.PlayerActive && scanner_.video.VideoLive;
    if (kind == DeviceEventKind::Lost && cameraScan) {
        if (!st.ScanPaused)
            PauseScan();
        cameraLost_ = true;
        lostDevice_ = device;
        page.StartEnabled = false; // nothing to resume with until the camera is back
        reporter_.ShowStatus(StatusField::AppMessage, "Video Device Lost: Scan Session Paused");
        reporter_.Tell(MessageKind::Warning, kCameraLostDuringScan);
        ++scanner_.revisions.page;
        return;
    }
    // An arrival matters only after a loss and only for the same device name.
    if (kind != DeviceEventKind::Arrival || !cameraLost_ || device != lostDevice_)
        return;
    // The camera is back: capture again from it, but only frames of the scan's own size may
    // join its grid, so the grid is kept as it is (no camera start, which would make it anew).
    const std::vector<std::string> names = source_.DeviceNames();
    const auto it = std::find(names.begin(), names.end(), device);
    // A device missing from the names leaves the device index as it was.
    if (it != names.end())
        source_.SetDeviceIndex(static_cast<int32_t>(it - names.begin()));
    if (!source_.StartPreview()) {
        reporter_.ShowStatus(StatusField::AppMessage, device + " Found but Not Started: Scan Session Paused");
        return;
    }
    const VideoSize size = source_.CurrentSize();
    const ScanData& scan = scanner_.scan;
    // A camera of another size is stopped again, and cameraLost_ stays set, so the scan stays
    // paused with Start disabled.
    if (size.width != scan.FrameWidth || size.height != scan.FrameHeight) {
        source_.StopPreview();
        reporter_.Tell(MessageKind::Warning, device + " Delivers " + std::to_string(size.width) + " x " +
                                                 std::to_string(size.height) + " Frames, the Scan Needs " +
                                                 std::to_string(scan.FrameWidth) + " x " +
                                                 std::to_string(scan.FrameHeight));
        return;
    }
    source_.SetFrameGrabber(FrameGrabberMode::CaptureStream);
    source_.SetBurst(true);
    cameraLost_ = false;
    page.StartEnabled = true;
    page.FinishEnabled = true;
    reporter_.ShowStatus(StatusField::AppMessage, device + " Found: Press Resume Scan to Go On");
    ++scanner_.revisions.page;
}

void ScanSession::MoveFrameGrabRate(int32_t position)
{
    SliderState& slider = scanner_.video.controls.FrameGrabRate;
    // Positions are clamped first. Position 10 gives interval 0, and position 3 gives interval 7.
    slider.position = std::clamp(position, 0, 10);
    slider.label = "Frame Grab Rate " + std::to_string(slider.position);
    scanner_.settings.FrameGrabInterval = 10 - slider.position;
    source_.SetBurstInterval(scanner_.settings.FrameGrabInterval);
    ++scanner_.revisions.page;
}

std::optional<int32_t> ScanSession::NextStepFrame()
{
    // While a requested frame is still unhandled, no new number is handed out.
    if (!page.FrameStepping || stepRequested_)
        return std::nullopt;
    const int32_t frame = scanner_.acquire.ProcessedFrameCount;
    // With the maximum at 300, frame 300 finishes the session instead of being requested.
    if (frame >= scanner_.video.controls.PlayerPositionMax) {
        FinishScan();
        return std::nullopt;
    }
    stepRequested_ = true;
    reporter_.ShowStatus(StatusField::AppStatus, " Processing Scan Frame: " + std::to_string(frame));
    return frame;
}

void ScanSession::StepFrameMissing()
{
    stepRequested_ = false;
    if (page.FrameStepping)
        FinishScan();
}

void ScanSession::FrameSparkTick()
{
    const std::optional<int32_t> frame = NextStepFrame();
    // A frame the source cannot capture ends the session through StepFrameMissing.
    if (frame && !source_.CaptureFrameAt(*frame))
        StepFrameMissing();
}

void ScanSession::AfterFrame()
{
    journal_.AfterFrame();
    if (!page.FrameStepping)
        return;
    // The handled frame releases the request so the next tick can ask for another.
    stepRequested_ = false;
    if (scanner_.acquire.ProcessedFrameCount >= scanner_.video.controls.PlayerPositionMax)
        FinishScan();
}

} // namespace orvan
