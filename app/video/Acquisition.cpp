#include "app/video/Acquisition.h"

#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include "app/ViewPanel.h"
#include "app/pages/CameraPage.h"
#include "app/pages/ConfigurePage.h"
#include "app/pages/PlayerPage.h"
#include "app/pages/ScanPage.h"
#include "app/video/VideoDisplay.h"
#include "motion/MotionControl.h"
#include "session/CameraControl.h"
#include "session/MarkerPicking.h"
#include "session/Playback.h"
#include "session/Recording.h"
#include "session/ScanFileCommands.h"
#include "session/Transcode.h"

namespace orvan {

namespace {

// Device arrival and removal are looked for this often.
constexpr int kDevicePoll_ms = 2000;

} // namespace

Acquisition::Acquisition(AppContext& context, std::unique_ptr<VideoSource> source, QObject* parent)
    : QObject(parent), context_(context), source_(std::move(source)),
      ownSound_(context.alertSound == nullptr ? std::make_unique<AlertSound>(context.scanner, context.sound) : nullptr),
      sound_(context.alertSound != nullptr ? *context.alertSound : *ownSound_),
      indicators_(context.scanner, sound_, &context.reporter),
      workflow_(context.scanner, *source_, context.reporter, indicators_),
      listening_(context.scanner.events, [this](const SessionNotice& notice) { OnSessionEvent(notice); })
{
    setObjectName("Acquisition");
    Scanner& s = context_.scanner;
    if (s.acquire.DataFolder.empty())
        s.acquire.DataFolder = context_.dataFolder;
    s.motion.device = MakeWindowMotionDevice();
    InitMotionPage(s.motion);

    frameSpark_ = new QTimer(this);
    frameSpark_->setInterval(1);
    connect(frameSpark_, &QTimer::timeout, this, [this] { FrameSparkTick(); });
    devicePoll_ = new QTimer(this);
    devicePoll_->setInterval(kDevicePoll_ms);
    connect(devicePoll_, &QTimer::timeout, this, [this] { source_->PollDevices(); });
    devicePoll_->start();

    source_->SetListener(this);
    ListVideoDevices(s, *source_);
}

Acquisition::~Acquisition()
{
    // No more events from the source's threads, then the source itself stops.
    source_->SetListener(nullptr);
    source_->StopPreview();
    source_->ClosePlayer();
    // Pages never placed in a window are this object's own: they draw its state.
    const std::initializer_list<QWidget*> pages = {camera_, player_, configure_, scan_};
    for (QWidget* page : pages)
        if (page != nullptr && page->parent() == nullptr)
            delete page;
}

Acquisition* Acquisition::Of(QObject* window)
{
    return window != nullptr ? window->findChild<Acquisition*>("Acquisition") : nullptr;
}

CameraPage* Acquisition::Camera()
{
    if (!camera_)
        camera_ = new CameraPage(*this);
    return camera_;
}

PlayerPage* Acquisition::Player()
{
    if (!player_)
        player_ = new PlayerPage(*this);
    return player_;
}

ConfigurePage* Acquisition::Configure()
{
    if (!configure_)
        configure_ = new ConfigurePage(*this);
    return configure_;
}

ScanSessionPage* Acquisition::Scan()
{
    if (!scan_)
        scan_ = new ScanSessionPage(*this);
    return scan_;
}

VideoDisplay* Acquisition::Display()
{
    if (!display_)
        display_ = new VideoDisplay(*this);
    return display_;
}

void Acquisition::Refresh()
{
    if (camera_)
        camera_->Refresh();
    if (player_)
        player_->Refresh();
    if (configure_)
        configure_->Refresh();
    if (scan_)
        scan_->Refresh();
    // A session that steps a file needs the timer; a finished or paused one stops it.
    const bool stepping = workflow_.session.page.FrameStepping;
    if (stepping && !frameSpark_->isActive())
        frameSpark_->start();
    else if (!stepping && frameSpark_->isActive())
        frameSpark_->stop();
    if (configure_) {
        // The "Configure" tab shows while a video source runs.
        QWidget* stack = configure_->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr))
            tabs->setTabVisible(tabs->indexOf(configure_),
                                context_.scanner.video.controls.ConfigureTabVisible);
    }
    if (!VideoSourceActive(context_.scanner) && display_)
        display_->Clear();
    if (display_)
        display_->update();
    drawnPage_ = context_.scanner.revisions.page;
}

void Acquisition::MainPageSelected(int page)
{
    SelectMainPage(context_.scanner, context_.reporter, page);
}

void Acquisition::DrainFrames()
{
    std::vector<std::unique_ptr<MailFrame>> frames = mailbox_.TakeAll();
    if (frames.empty())
        return;
    for (const auto& frame : frames) {
        // While a file is stepped, only the frames the session asked for belong to the scan;
        // one the player still had on its way when it paused is left out.
        if (workflow_.session.page.FrameStepping && !frame->requested) {
            ++strays_;
            continue;
        }
        workflow_.OnFrame(frame->View(), static_cast<int32_t>(frame->number), true);
        ++analysed_;
    }
    // Only the newest is shown; the others were analysed and go back to the pool.
    std::unique_ptr<MailFrame> newest = std::move(frames.back());
    frames.pop_back();
    for (auto& f : frames)
        mailbox_.Recycle(std::move(f));
    if (display_ && VideoSourceActive(context_.scanner))
        display_->Show(std::move(newest));
    else
        mailbox_.Recycle(std::move(newest));
    if (context_.scanner.revisions.page != drawnPage_ ||
        workflow_.session.page.FrameStepping != frameSpark_->isActive())
        Refresh();
}

void Acquisition::DropQueuedFrames()
{
    for (auto& frame : mailbox_.TakeAll())
        mailbox_.Recycle(std::move(frame));
}

void Acquisition::OnOwnerThread(std::function<void()> work)
{
    if (QThread::currentThread() == thread()) {
        work();
        return;
    }
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void Acquisition::OnFrame(const VideoFrame& frame)
{
    const FrameArrival arrival = Arrival();
    WakeForFrames(mailbox_.Post(frame, arrival.keepEvery, arrival.requested));
}

bool Acquisition::TakeFrame(int32_t width, int32_t height, int64_t number, const FrameWrite& write)
{
    const FrameArrival arrival = Arrival();
    WakeForFrames(mailbox_.PostWritten(width, height, number, write, arrival.keepEvery, arrival.requested));
    return true;
}

Acquisition::FrameArrival Acquisition::Arrival() const
{
    // Asked of the source (under its own lock), not of the scanner, which is the window's.
    // A frame delivered on this thread is one the window asked for (CaptureFrameAt).
    return {source_->PlayerOpen(), QThread::currentThread() == thread()};
}

void Acquisition::WakeForFrames(bool wake)
{
    // Analysis always runs from the event loop, never inside the source's call: the source may
    // hold its lock here (a stepped frame), and the frame's work may close the source's file.
    if (wake)
        QMetaObject::invokeMethod(this, &Acquisition::DrainFrames, Qt::QueuedConnection);
}

void Acquisition::OnFrameProgress(int64_t number)
{
    OnOwnerThread([this, number] {
        OnVideoFrameProgress(context_.scanner, *source_, context_.reporter, number);
        if (camera_)
            camera_->RefreshLabels();
        if (player_)
            player_->RefreshLabels();
    });
}

void Acquisition::OnLog(LogSeverity severity, const std::string& message)
{
    OnOwnerThread([this, severity, message] {
        HandleVideoLog(context_.scanner, context_.reporter, severity, message);
    });
}

void Acquisition::OnDeviceEvent(DeviceEventKind kind, const std::string& device)
{
    OnOwnerThread([this, kind, device] {
        OnVideoDeviceEvent(context_.scanner, *source_, context_.reporter, kind, device);
        workflow_.session.OnDeviceEvent(kind, device);
        Refresh();
    });
}

void Acquisition::OnEndOfStream()
{
    OnOwnerThread([this] {
        OnPlayerEndOfStream(context_.scanner, *source_);
        Refresh();
    });
}

void Acquisition::OnRecordingEvent(RecordingEvent event, int percent)
{
    OnOwnerThread([this, event, percent] {
        orvan::OnRecordingEvent(context_.scanner, *source_, context_.reporter, event, percent);
        Refresh();
    });
}

void Acquisition::OnTranscodeEvent(TranscodeEvent event, int percent)
{
    OnOwnerThread([this, event, percent] {
        orvan::OnTranscodeEvent(context_.scanner, *source_, context_.reporter, event, percent);
        Refresh();
    });
}

void Acquisition::FrameSparkTick()
{
    ScanSession& session = workflow_.session;
    if (!session.page.FrameStepping) {
        frameSpark_->stop();
        return;
    }
    session.FrameSparkTick();
    if (!session.page.FrameStepping)
        Refresh();
}

void Acquisition::OnSessionEvent(const SessionNotice& notice)
{
    switch (notice.event) {
    case SessionEvent::SteppingStopped:
        if (frameSpark_ != nullptr)
            frameSpark_->stop();
        break;
    case SessionEvent::VideoSizeChanged:
    case SessionEvent::LayoutChanged:
        if (context_.views != nullptr) {
            context_.views->SetArrangement(context_.scanner.video.ViewArrangement);
            context_.views->LayoutViews();
        }
        break;
    case SessionEvent::VideoStopped:
        sound_.Stop();
        break;
    case SessionEvent::SaveRequested:
        // A scripted scan saves straight to its path; the window's "Save Scan" answers the rest.
        if (!savePath_.empty()) {
            saveError_.clear();
            saved_ = SaveScanOrModel(savePath_, context_.scanner, context_.reporter, saveError_);
        }
        break;
    case SessionEvent::ScanFinished:
    case SessionEvent::MemoryReleased:
        break;
    }
}

} // namespace orvan
