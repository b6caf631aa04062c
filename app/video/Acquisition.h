#pragma once
// The acquisition side of the window: the video source, the path of its frames into the scan
// workflow and onto the video display, the forwarding of its other events to the window's
// thread, the frame stepping timer of file scans, its answers to the session's events (the
// stepping timer, the view panels, the alert sound, a scripted save), and the pages "Camera", "Player", "Configure"
// and "Scan" that draw the session's state and call its handlers.
//
// Frames: the source's thread writes each frame into the mailbox (straight from its own adjusted
// copy where the source can, else the mailbox copies it once) and wakes the window's
// thread, which analyses every queued frame in order (ScanWorkflow::OnFrame) and hands only the
// newest to the display. A frame the source delivers on the window's own thread (a stepped file
// frame) goes the same way: the session asks for the next frame only after this one was analysed.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QPointer>

#include "acquire/VideoSource.h"
#include "app/AppContext.h"
#include "app/pages/CameraPage.h"
#include "app/pages/ConfigurePage.h"
#include "app/pages/PlayerPage.h"
#include "app/pages/ScanPage.h"
#include "app/video/FrameMailbox.h"
#include "app/video/VideoDisplay.h"
#include "motion/MotionDevice.h"
#include "session/AlertSound.h"
#include "session/IndicatorPresenter.h"
#include "session/SessionEvent.h"
#include "session/ScanWorkflow.h"

class QTimer;
class QWidget;

namespace orvan {

// The source the window uses: cameras, the synthetic camera and video files when the video
// adapter is built in, else a source with no devices.
std::unique_ptr<VideoSource> MakeWindowVideoSource();
// The sweep motor's device: the USB device when its adapter is built in, else none.
std::shared_ptr<MotionDevice> MakeWindowMotionDevice();

class Acquisition : public QObject, private VideoListener {
    Q_OBJECT
public:
    Acquisition(AppContext& context, std::unique_ptr<VideoSource> source, QObject* parent = nullptr);
    ~Acquisition() override;

    // The one Acquisition among the children of a window (nullptr when there is none).
    static Acquisition* Of(QObject* window);

    // The pages and the display. Each is made on the first call; whoever adds it to a layout
    // or a tab owns it from then on.
    CameraPage* Camera();
    PlayerPage* Player();
    ConfigurePage* Configure();
    ScanSessionPage* Scan();
    VideoDisplay* Display();

    Scanner& scanner() { return context_.scanner; }
    Reporter& reporter() { return context_.reporter; }
    VideoSource& source() { return *source_; }
    ScanWorkflow& workflow() { return workflow_; }
    AppContext& context() { return context_; }

    // Draws every page and the display from the session's state again.
    void Refresh();

    // A page of the main tab control was selected: the picking hint on "Configure".
    void MainPageSelected(int page);

    // Analyses every frame waiting in the mailbox and shows the newest.
    void DrainFrames();
    // Lets the frames waiting in the mailbox go unanalysed (their source has stopped).
    void DropQueuedFrames();

    // "Finish Scan" of a file scan saves here directly instead of asking (automation).
    void SetSavePath(const std::string& path) { savePath_ = path; }
    // Whether a file scan's end saves to the path of SetSavePath; else the window's "Save Scan"
    // asks where.
    bool SavesToItsOwnPath() const { return !savePath_.empty(); }
    // The outcome of the last save made for SetSavePath ("" when it succeeded).
    const std::string& LastSaveError() const { return saveError_; }
    bool Saved() const { return saved_; }

    // Counters for tests and the benchmark.
    int64_t FramesAnalysed() const { return analysed_; }
    int64_t StrayFrames() const { return strays_; } // played frames left out of a stepped scan
    const FrameMailbox& Mailbox() const { return mailbox_; }
    FrameMailbox& mailbox() { return mailbox_; }

private:
    void OnFrame(const VideoFrame& frame) override;
    bool TakeFrame(int32_t width, int32_t height, int64_t number, const FrameWrite& write) override;
    bool ReadyForFrame() const override { return mailbox_.HasRoomForFileFrame(); }
    // How the mailbox keeps a frame arriving now: every frame of a played file, and whether the
    // window asked for it.
    struct FrameArrival {
        bool keepEvery;
        bool requested;
    };
    FrameArrival Arrival() const;
    // Wakes the window's thread to analyse the queued frames (wake: the mailbox said so).
    void WakeForFrames(bool wake);
    void OnFrameProgress(int64_t number) override;
    void OnLog(LogSeverity severity, const std::string& message) override;
    void OnDeviceEvent(DeviceEventKind kind, const std::string& device) override;
    void OnEndOfStream() override;
    void OnRecordingEvent(RecordingEvent event, int percent) override;
    void OnTranscodeEvent(TranscodeEvent event, int percent) override;

    // Runs on the window's thread: at once when called there, else queued.
    void OnOwnerThread(std::function<void()> work);
    void FrameSparkTick();
    void OnSessionEvent(const SessionNotice& notice);

    AppContext& context_;
    std::unique_ptr<VideoSource> source_;
    std::unique_ptr<AlertSound> ownSound_; // when the window has none to share
    AlertSound& sound_;
    IndicatorPresenter indicators_;
    ScanWorkflow workflow_;
    SessionListening listening_;
    FrameMailbox mailbox_;
    QTimer* frameSpark_ = nullptr;
    QTimer* devicePoll_ = nullptr;
    // Owned by the tabs and the view panel once placed; they may go first when the window closes.
    QPointer<VideoDisplay> display_;
    QPointer<CameraPage> camera_;
    QPointer<PlayerPage> player_;
    QPointer<ConfigurePage> configure_;
    QPointer<ScanSessionPage> scan_;
    std::string savePath_;
    std::string saveError_;
    bool saved_ = false;
    int64_t analysed_ = 0;
    int64_t strays_ = 0;
    uint64_t drawnPage_ = ~0ULL;
};

} // namespace orvan
