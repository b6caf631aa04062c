#include "platform/video/FfmpegVideoSource.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/video/Ffmpeg.h"
#include "platform/video/LiveInput.h"
#include "platform/video/PreallocFile.h"
#include "platform/video/QueuedWriter.h"
#include "platform/video/V4l2Device.h"
#include "platform/video/VideoFileReader.h"
#include "platform/video/VideoFileWriter.h"

namespace orvan::video {

namespace {

// The synthetic camera's sizes; 720 x 576 (the scanner's default frame) is chosen at start.
const std::vector<VideoSize> kSyntheticSizes = {{640, 480}, {720, 576}, {1280, 720}};
constexpr int32_t kSyntheticDefaultSize = 1;
constexpr ControlRange kSyntheticExposure{true, -13, -1, 1, -6};
constexpr ControlRange kSyntheticGain{true, 0, 255, 1, 64};

struct Compressor {
    const char* name;
    const char* encoder;
};
constexpr Compressor kCompressors[] = {{"WMV 8 (wmv2)", "wmv2"}, {"WMV 7 (wmv1)", "wmv1"}};

AVRational RateOf(double rate) { return av_d2q(rate > 0 ? rate : 25.0, 1001000); }

std::vector<DeviceEntry> CurrentDevices(bool listCameras)
{
    std::vector<DeviceEntry> devices;
    if (listCameras)
        for (const V4l2DeviceInfo& d : ListV4l2Devices())
            devices.push_back({d.name, d.path});
    devices.push_back({kSyntheticCameraName, ""});
    return devices;
}

} // namespace

FfmpegVideoSource::FfmpegVideoSource(FfmpegVideoSourceOptions options) : options_(options)
{
    av_log_set_level(AV_LOG_ERROR);
    devices_ = CurrentDevices(options_.list_cameras);
    for (const auto& d : devices_)
        lastPolled_.push_back(d.name);
    SetDeviceIndex(0);
}

FfmpegVideoSource::~FfmpegVideoSource()
{
    StopReencode();
    WaitForJob();
    StopPreview();
    ClosePlayer();
}

FfmpegVideoSource::EventLock::EventLock(const FfmpegVideoSource& source) : source_(source), lock_(source.mutex_)
{
    ++source_.lockDepth_;
}

FfmpegVideoSource::EventLock::~EventLock()
{
    std::vector<ListenerCall> due;
    VideoListener* listener = source_.listener_;
    if (--source_.lockDepth_ == 0)
        due.swap(source_.outbox_);
    lock_.unlock();
    if (listener != nullptr)
        for (const ListenerCall& call : due)
            call(*listener);
}

void FfmpegVideoSource::Post(ListenerCall call) const
{
    outbox_.push_back(std::move(call));
}

void FfmpegVideoSource::SetListener(VideoListener* listener)
{
    EventLock lock(*this);
    listener_ = listener;
}

void FfmpegVideoSource::Log(LogSeverity severity, const std::string& message)
{
    EventLock lock(*this);
    Post([=](VideoListener& l) { l.OnLog(severity, message); });
}

// ---- devices ------------------------------------------------------------------------------

const DeviceEntry* FfmpegVideoSource::CurrentDevice() const
{
    if (device_ < 0 || device_ >= static_cast<int32_t>(devices_.size()))
        return nullptr;
    return &devices_[static_cast<size_t>(device_)];
}

bool FfmpegVideoSource::IsSynthetic() const
{
    const DeviceEntry* d = CurrentDevice();
    return d && d->path.empty();
}

std::vector<std::string> FfmpegVideoSource::DeviceNames()
{
    EventLock lock(*this);
    std::vector<std::string> names;
    for (const auto& d : devices_)
        names.push_back(d.name);
    return names;
}

int32_t FfmpegVideoSource::DeviceIndex() const
{
    EventLock lock(*this);
    return device_;
}

void FfmpegVideoSource::SetDeviceIndex(int32_t index)
{
    EventLock lock(*this);
    if (index < 0 || index >= static_cast<int32_t>(devices_.size()))
        return;
    device_ = index;
    const DeviceEntry& d = devices_[static_cast<size_t>(index)];
    if (d.path.empty()) {
        sizes_ = kSyntheticSizes;
        size_ = kSyntheticDefaultSize;
        inputs_ = {"Scene"};
    } else {
        sizes_ = V4l2FrameSizes(d.path);
        // Prefer the scanner's default frame, else the largest the camera offers.
        const auto it = std::find(sizes_.begin(), sizes_.end(), VideoSize{720, 576});
        size_ = sizes_.empty() ? -1 : static_cast<int32_t>(it != sizes_.end() ? it - sizes_.begin() : 0);
        inputs_ = V4l2Inputs(d.path);
    }
    input_ = inputs_.empty() ? -1 : 0;
}

std::vector<VideoSize> FfmpegVideoSource::Sizes()
{
    EventLock lock(*this);
    return sizes_;
}

int32_t FfmpegVideoSource::SizeIndex() const
{
    EventLock lock(*this);
    return size_;
}

void FfmpegVideoSource::SetSizeIndex(int32_t index)
{
    EventLock lock(*this);
    if (index >= 0 && index < static_cast<int32_t>(sizes_.size()))
        size_ = index;
}

std::vector<std::string> FfmpegVideoSource::Inputs()
{
    EventLock lock(*this);
    return inputs_;
}

int32_t FfmpegVideoSource::InputIndex() const
{
    EventLock lock(*this);
    return input_;
}

void FfmpegVideoSource::SetInputIndex(int32_t index)
{
    EventLock lock(*this);
    if (index >= 0 && index < static_cast<int32_t>(inputs_.size()))
        input_ = index;
}

void FfmpegVideoSource::PollDevices()
{
    std::vector<DeviceEntry> now = CurrentDevices(options_.list_cameras);
    EventLock lock(*this);
    std::vector<std::string> names;
    for (const auto& d : now)
        names.push_back(d.name);
    const std::string current = CurrentDevice() ? CurrentDevice()->name : std::string();
    std::vector<std::pair<DeviceEventKind, std::string>> events;
    for (const auto& n : names)
        if (std::find(lastPolled_.begin(), lastPolled_.end(), n) == lastPolled_.end())
            events.emplace_back(DeviceEventKind::Arrival, n);
    for (const auto& n : lastPolled_)
        if (std::find(names.begin(), names.end(), n) == names.end())
            events.emplace_back(DeviceEventKind::Removal, n);
    lastPolled_ = names;
    if (events.empty())
        return;
    devices_ = now;
    const auto it = std::find(names.begin(), names.end(), current);
    device_ = it != names.end() ? static_cast<int32_t>(it - names.begin()) : 0;
    for (const auto& [kind, name] : events)
        Post([kind, name](VideoListener& l) { l.OnDeviceEvent(kind, name); });
}

// ---- live preview -------------------------------------------------------------------------

bool FfmpegVideoSource::StartPreview()
{
    StopPreview();
    EventLock lock(*this);
    const DeviceEntry* d = CurrentDevice();
    if (!d) {
        Log(LogSeverity::Error, "no video device selected");
        return false;
    }
    const VideoSize size = size_ >= 0 && size_ < static_cast<int32_t>(sizes_.size())
                               ? sizes_[static_cast<size_t>(size_)]
                               : VideoSize{};
    if (d->path.empty()) {
        live_ = OpenSyntheticInput(size, options_.synthetic_frame_rate);
    } else {
        std::string error;
        live_ = OpenV4l2Input(d->path, size, input_, error);
        if (!live_) {
            Log(LogSeverity::Error, error);
            return false;
        }
    }
    liveSize_ = live_->Size();
    liveRate_ = live_->FrameRate();
    liveInterlaced_ = live_->Interlaced();
    dropped_ = 0;
    captureRun_ = true;
    captureThread_ = std::thread(&FfmpegVideoSource::CaptureLoop, this);
    return true;
}

void FfmpegVideoSource::StopPreview()
{
    {
        EventLock lock(*this);
        if (record_ == RecordState::Writing)
            FinishRecordingLocked(false);
        record_ = RecordState::Idle;
    }
    captureRun_ = false;
    if (captureThread_.joinable() && captureThread_.get_id() != std::this_thread::get_id())
        captureThread_.join();
    EventLock lock(*this);
    live_.reset();
}

bool FfmpegVideoSource::PreviewRunning() const { return captureRun_; }

void FfmpegVideoSource::CaptureLoop()
{
    int64_t number = 0;
    while (captureRun_) {
        LiveInput* input = live_.get();
        if (!input->ReadFrame()) {
            captureRun_ = false;
            EventLock lock(*this);
            const std::string name = CurrentDevice() ? CurrentDevice()->name : std::string();
            if (record_ == RecordState::Writing)
                FinishRecordingLocked(false);
            Post([=](VideoListener& l) { l.OnDeviceEvent(DeviceEventKind::Lost, name); });
            return;
        }
        {
            EventLock lock(*this);
            const VideoSize size = input->Size();
            if (record_ == RecordState::Writing && writeFailed_)
                FinishRecordingLocked(writeDiskFull_);
            const bool recordAdjusted = grabber_ == FrameGrabberMode::BothStreams;
            if (record_ == RecordState::Writing && !recordAdjusted)
                writer_->Push(input->Bgra(), size.width, size.height, input->Stride());
            Deliver(input->Bgra(), size.width, size.height, input->Stride(), number, false,
                    record_ == RecordState::Writing && recordAdjusted);
            if (record_ == RecordState::Writing && recordAdjusted)
                writer_->Push(scratch_.data(), size.width, size.height, size.width * 4);
            if (writer_)
                dropped_ = writer_->Dropped();
            Post([=](VideoListener& l) { l.OnFrameProgress(number); });
        }
        ++number;
    }
}

// Hands the frame on, adjusted, when delivery is due (or forced): written by the adjustment
// straight into the listener's memory where the listener takes it, so the frame is copied once.
// keepAdjusted: the caller needs the adjusted frame afterwards, in scratch_ (a recording of it).
void FfmpegVideoSource::Deliver(const uint8_t* bgra, int32_t width, int32_t height, int32_t stride,
                                int64_t number, bool force, bool keepAdjusted)
{
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const FrameWrite adjusted = [&](uint8_t* to) {
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(to + rowBytes * static_cast<size_t>(y), bgra + static_cast<ptrdiff_t>(y) * stride,
                        rowBytes);
        ApplyVideoAdjust(adjust_, to, width, height, static_cast<int32_t>(rowBytes));
    };
    const int64_t every = static_cast<int64_t>(burstInterval_.load()) + 1;
    const bool due = force || (burst_ && number % every == 0);
    const bool handOn = due && listener_ && grabber_ != FrameGrabberMode::Disabled;
    if (handOn && !keepAdjusted && listener_->TakeFrame(width, height, number, adjusted))
        return;
    if (!handOn && !keepAdjusted)
        return;
    scratch_.resize(rowBytes * static_cast<size_t>(height));
    adjusted(scratch_.data());
    if (!handOn)
        return;
    VideoFrame frame;
    frame.bgra = scratch_.data();
    frame.width = width;
    frame.height = height;
    frame.stride_bytes = static_cast<int32_t>(rowBytes);
    frame.number = number;
    listener_->OnFrame(frame);
}

VideoSize FfmpegVideoSource::CurrentSize() const
{
    EventLock lock(*this);
    if (reader_ && reader_->IsOpen())
        return {reader_->Width(), reader_->Height()};
    return live_ ? liveSize_ : VideoSize{};
}

double FfmpegVideoSource::FrameRate() const
{
    EventLock lock(*this);
    if (reader_ && reader_->IsOpen())
        return reader_->FrameRate();
    return live_ ? liveRate_ : 0.0;
}

bool FfmpegVideoSource::Interlaced() const
{
    EventLock lock(*this);
    if (reader_ && reader_->IsOpen())
        return reader_->Interlaced();
    return live_ && liveInterlaced_;
}

int64_t FfmpegVideoSource::DroppedFrames() const { return dropped_; }

void FfmpegVideoSource::SetBurst(bool on) { burst_ = on; }
void FfmpegVideoSource::SetBurstInterval(int32_t interval) { burstInterval_ = std::max(0, interval); }

void FfmpegVideoSource::SetFrameGrabber(FrameGrabberMode mode)
{
    EventLock lock(*this);
    grabber_ = mode;
}

VideoAdjust FfmpegVideoSource::Adjust() const
{
    EventLock lock(*this);
    return adjust_;
}

void FfmpegVideoSource::SetAdjust(const VideoAdjust& adjust)
{
    EventLock lock(*this);
    adjust_ = adjust;
}

// ---- exposure and gain --------------------------------------------------------------------

ControlRange FfmpegVideoSource::ExposureRange()
{
    EventLock lock(*this);
    if (IsSynthetic())
        return kSyntheticExposure;
    return CurrentDevice() ? V4l2ControlRange(CurrentDevice()->path, V4l2Control::Exposure) : ControlRange{};
}

void FfmpegVideoSource::SetExposure(ControlMode mode, int32_t value)
{
    EventLock lock(*this);
    if (IsSynthetic())
        syntheticExposure_ = mode == ControlMode::Automatic ? kSyntheticExposure.default_value : value;
    else if (CurrentDevice())
        V4l2SetControl(CurrentDevice()->path, V4l2Control::Exposure, mode, value);
}

int32_t FfmpegVideoSource::Exposure()
{
    EventLock lock(*this);
    if (IsSynthetic())
        return syntheticExposure_;
    return CurrentDevice() ? V4l2GetControl(CurrentDevice()->path, V4l2Control::Exposure) : 0;
}

ControlRange FfmpegVideoSource::GainRange()
{
    EventLock lock(*this);
    if (IsSynthetic())
        return kSyntheticGain;
    return CurrentDevice() ? V4l2ControlRange(CurrentDevice()->path, V4l2Control::Gain) : ControlRange{};
}

void FfmpegVideoSource::SetGain(ControlMode mode, int32_t value)
{
    EventLock lock(*this);
    if (IsSynthetic())
        syntheticGain_ = mode == ControlMode::Automatic ? kSyntheticGain.default_value : value;
    else if (CurrentDevice())
        V4l2SetControl(CurrentDevice()->path, V4l2Control::Gain, mode, value);
}

int32_t FfmpegVideoSource::Gain()
{
    EventLock lock(*this);
    if (IsSynthetic())
        return syntheticGain_;
    return CurrentDevice() ? V4l2GetControl(CurrentDevice()->path, V4l2Control::Gain) : 0;
}

// ---- player -------------------------------------------------------------------------------

bool FfmpegVideoSource::OpenPlayer(const std::string& path)
{
    ClosePlayer();
    auto reader = std::make_unique<VideoFileReader>();
    std::string error;
    if (!reader->Open(path, error)) {
        Log(LogSeverity::Error, error);
        return false;
    }
    {
        EventLock lock(*this);
        reader_ = std::move(reader);
        playerFile_ = path;
    }
    playing_ = true;
    playerRun_ = true;
    playerThread_ = std::thread(&FfmpegVideoSource::PlayerLoop, this);
    return true;
}

void FfmpegVideoSource::StopPlayerThread()
{
    playerRun_ = false;
    playing_ = false;
    playerWake_.notify_all();
    if (playerThread_.joinable())
        playerThread_.join();
}

void FfmpegVideoSource::ClosePlayer()
{
    StopPlayerThread();
    EventLock lock(*this);
    reader_.reset();
}

bool FfmpegVideoSource::PlayerOpen() const
{
    EventLock lock(*this);
    return reader_ != nullptr;
}

std::string FfmpegVideoSource::PlayerFile() const
{
    EventLock lock(*this);
    return playerFile_;
}

void FfmpegVideoSource::PlayerPlay()
{
    playing_ = true;
    playerWake_.notify_all();
}

void FfmpegVideoSource::PlayerPause() { playing_ = false; }

void FfmpegVideoSource::SetPlaybackSpeed(double ratio) { speed_ = ratio > 0 ? ratio : 1.0; }

int64_t FfmpegVideoSource::PlayerFrameCount()
{
    EventLock lock(*this);
    return reader_ ? reader_->FrameCount() : 0;
}

int64_t FfmpegVideoSource::PlayerPosition() const
{
    EventLock lock(*this);
    return reader_ ? std::max<int64_t>(0, reader_->FrameNumber()) : 0;
}

void FfmpegVideoSource::PlayerLoop()
{
    auto next = std::chrono::steady_clock::now();
    while (playerRun_) {
        if (!ListenerReadyForFrame()) {
            // The listener is behind: the file waits for it (paced again from now on).
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            next = std::chrono::steady_clock::now();
            continue;
        }
        {
            EventLock lock(*this);
            lock.Wait(playerWake_, [&] { return !playerRun_ || playing_; });
            if (!playerRun_)
                return;
            if (!reader_->ReadNext()) {
                playing_ = false;
                Post([=](VideoListener& l) { l.OnEndOfStream(); });
                next = std::chrono::steady_clock::now();
                continue;
            }
            const int64_t number = reader_->FrameNumber();
            Deliver(reader_->Bgra(), reader_->Width(), reader_->Height(), reader_->Stride(), number, false, false);
            Post([=](VideoListener& l) { l.OnFrameProgress(number); });
        }
        const double rate = std::max(0.1, FrameRate() * speed_.load());
        next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / rate));
        const auto now = std::chrono::steady_clock::now();
        if (next < now)
            next = now; // late (a slow handler): do not race to catch up
        std::this_thread::sleep_until(next);
    }
}

bool FfmpegVideoSource::ListenerReadyForFrame() const
{
    EventLock lock(*this);
    return listener_ == nullptr || listener_->ReadyForFrame();
}

bool FfmpegVideoSource::CaptureFrameAt(int64_t number)
{
    EventLock lock(*this);
    if (!reader_ || !reader_->ReadFrame(number))
        return false;
    Deliver(reader_->Bgra(), reader_->Width(), reader_->Height(), reader_->Stride(), number, true, false);
    Post([=](VideoListener& l) { l.OnFrameProgress(number); });
    return true;
}

// ---- recording ----------------------------------------------------------------------------

bool FfmpegVideoSource::CreatePreallocFile(const std::string& path, int64_t size_bytes)
{
    EventLock lock(*this);
    auto emit = [&](RecordingEvent e, int p) {
        Post([=](VideoListener& l) { l.OnRecordingEvent(e, p); });
    };
    emit(RecordingEvent::PreallocCreateStarted, 0);
    const bool ok = CreatePreallocatedFile(path, size_bytes, [&](int percent) {
        if (percent > 0 && percent < 100)
            emit(RecordingEvent::PreallocCreateProgress, percent);
    });
    if (!ok) {
        Log(LogSeverity::Error, "cannot create the capture file " + path);
        return false;
    }
    emit(RecordingEvent::PreallocCreateCompleted, 100);
    return true;
}

bool FfmpegVideoSource::StartRecording(const RecordingOptions& options)
{
    EventLock lock(*this);
    if (!live_ || !captureRun_) {
        Log(LogSeverity::Error, "recording needs a running camera");
        return false;
    }
    if (record_ != RecordState::Idle)
        return false;
    recording_ = options;
    record_ = RecordState::Prepared;
    Post([=](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::ReadyToStart, 0); });
    return true;
}

void FfmpegVideoSource::BeginRecordingWrite()
{
    EventLock lock(*this);
    if (record_ != RecordState::Prepared)
        return;
    WriterOptions w;
    w.path = recording_.use_prealloc ? recording_.prealloc_file : recording_.file;
    w.container = "avi";
    w.encoder = recording_.codec == RecordingCodec::Mjpeg ? "mjpeg" : "ffv1";
    w.quality = recording_.codec == RecordingCodec::Mjpeg ? recording_.mjpeg_quality : 0;
    w.width = liveSize_.width;
    w.height = liveSize_.height;
    w.frame_rate = RateOf(liveRate_);
    std::error_code ignored;
    if (recording_.use_prealloc && !std::filesystem::exists(recording_.prealloc_file, ignored)) {
        Log(LogSeverity::Warning, "the capture file is missing: recording straight to " + recording_.file);
        recording_.use_prealloc = false;
        w.path = recording_.file;
    }
    if (recording_.use_prealloc)
        w.through_file = recording_.prealloc_file;
    writeFailed_ = false;
    writeDiskFull_ = false;
    const size_t queued = static_cast<size_t>(std::max(25.0, 2.0 * liveRate_));
    writer_ = std::make_unique<QueuedWriter>(queued, [this](bool diskFull) {
        writeDiskFull_ = diskFull;
        writeFailed_ = true;
    });
    std::string error;
    if (!writer_->Open(w, error)) {
        const bool full = writer_->DiskFull();
        writer_.reset();
        record_ = RecordState::Idle;
        Log(LogSeverity::Error, error);
        if (full)
            Post([](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::DiskFull, 0); });
        Post([](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::Completed, 0); });
        return;
    }
    record_ = RecordState::Writing;
    Post([=](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::Started, 0); });
}

void FfmpegVideoSource::StopRecording()
{
    EventLock lock(*this);
    if (record_ == RecordState::Prepared) {
        record_ = RecordState::Idle;
        Post([=](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::Completed, 0); });
    } else if (record_ == RecordState::Writing) {
        FinishRecordingLocked(false);
    }
}

void FfmpegVideoSource::FinishRecordingLocked(bool diskFull)
{
    const bool finished = writer_->Finish();
    diskFull = diskFull || writer_->DiskFull();
    dropped_ = writer_->Dropped();
    const int64_t bytes = writer_->BytesWritten();
    writer_.reset();
    record_ = RecordState::Idle;
    if (!finished && !diskFull)
        Log(LogSeverity::Error, "the recording could not be written completely");
    if (diskFull)
        Post([](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::DiskFull, 0); });
    Post([](VideoListener& l) { l.OnRecordingEvent(RecordingEvent::Completed, 0); });
    if (!recording_.use_prealloc)
        return;
    const RecordingOptions recording = recording_;
    RunJob([this, recording, bytes] {
        auto emit = [this](RecordingEvent e, int p) {
            EventLock lock(*this);
            Post([=](VideoListener& l) { l.OnRecordingEvent(e, p); });
        };
        emit(RecordingEvent::PreallocCopyStarted, 0);
        const CopyResult result = CopyRecordedData(recording.prealloc_file, recording.file, bytes, [&](int percent) {
            if (percent > 0 && percent < 100)
                emit(RecordingEvent::PreallocCopyProgress, percent);
        });
        if (result != CopyResult::Ok) {
            Log(LogSeverity::Error, "cannot copy the recording to " + recording.file);
            if (result == CopyResult::DiskFull)
                emit(RecordingEvent::DiskFull, 0);
        }
        emit(RecordingEvent::PreallocCopyCompleted, 100);
    });
}

// ---- jobs and re-encoding -----------------------------------------------------------------

void FfmpegVideoSource::RunJob(std::function<void()> job)
{
    if (jobThread_.joinable()) {
        if (jobThread_.get_id() == std::this_thread::get_id())
            return; // a job never starts another
        jobThread_.join();
    }
    jobStop_ = false;
    jobThread_ = std::thread(std::move(job));
}

void FfmpegVideoSource::WaitForJob()
{
    if (jobThread_.joinable() && jobThread_.get_id() != std::this_thread::get_id())
        jobThread_.join();
}

std::vector<std::string> FfmpegVideoSource::VideoCompressors()
{
    std::vector<std::string> names;
    for (const auto& c : kCompressors)
        names.emplace_back(c.name);
    return names;
}

bool FfmpegVideoSource::StartReencode(const ReencodeOptions& options)
{
    auto reader = std::make_shared<VideoFileReader>();
    std::string error;
    if (!reader->Open(options.source, error)) {
        Log(LogSeverity::Error, error);
        return false;
    }
    const int64_t last = options.stop_frame < 0 ? reader->FrameCount() - 1
                                                : std::min(options.stop_frame, reader->FrameCount() - 1);
    if (options.start_frame < 0 || options.start_frame > last) {
        Log(LogSeverity::Error, "the frames to transcode lie outside " + options.source);
        return false;
    }
    const bool chosen = options.use_compressor && options.compressor >= 0 &&
                        options.compressor < static_cast<int32_t>(std::size(kCompressors));
    WriterOptions w;
    w.path = options.target;
    w.container = "asf";
    w.encoder = kCompressors[chosen ? static_cast<size_t>(options.compressor) : 0].encoder;
    w.width = reader->Width();
    w.height = reader->Height();
    w.frame_rate = RateOf(reader->FrameRate());
    w.quality = 3;
    w.gop = 12;
    RunJob([this, reader, w, start = options.start_frame, last] {
        auto emit = [this](TranscodeEvent e, int p) {
            EventLock lock(*this);
            Post([=](VideoListener& l) { l.OnTranscodeEvent(e, p); });
        };
        VideoFileWriter writer;
        std::string failure;
        if (!writer.Open(w, failure)) {
            Log(LogSeverity::Error, failure);
            return;
        }
        emit(TranscodeEvent::Started, 0);
        const int64_t total = last - start + 1;
        int lastPercent = 0;
        bool ok = reader->ReadFrame(start);
        while (ok && !jobStop_) {
            if (!writer.Write(reader->Bgra(), reader->Stride())) {
                ok = false;
                break;
            }
            const int64_t done = reader->FrameNumber() - start + 1;
            const int percent = static_cast<int>(done * 100 / total);
            if (percent != lastPercent && percent < 100) {
                emit(TranscodeEvent::Progress, percent);
                lastPercent = percent;
            }
            if (reader->FrameNumber() >= last)
                break;
            ok = reader->ReadNext();
        }
        const bool finished = writer.Finish();
        if (!ok || !finished) {
            Log(LogSeverity::Error, "transcoding into " + w.path + " failed");
            std::error_code ignored;
            std::filesystem::remove(w.path, ignored);
            return;
        }
        if (!jobStop_)
            emit(TranscodeEvent::Completed, 100);
    });
    return true;
}

void FfmpegVideoSource::StopReencode()
{
    jobStop_ = true;
    WaitForJob();
}

std::optional<int64_t> FfmpegVideoSource::SwitchLaser(bool on)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto* laser = dynamic_cast<LaserSwitch*>(live_.get());
    if (laser == nullptr || (reader_ && reader_->IsOpen()))
        return std::nullopt;
    return laser->SwitchLaser(on);
}

} // namespace orvan::video
