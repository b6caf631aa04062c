// The soak run: the scanner's session on the synthetic camera for a long while, doing over and
// over what a user does in the window, through the same session calls the window makes: Video
// On, a recording started and stopped (every other round), Reset, Start Scan, one sweep of the
// camera's laser, Finish Scan, Video Off, Save Scan, Open Scan; free heap pages go back to the
// system on the session's "memory released" event, as in the window. The window's own drawing
// is left out; its frame mailbox is modelled by a queue of eight frame buffers (a frame that
// finds them all in use is dropped).
//
// Reported: resident memory after the warm-up (5 minutes, or a third of a shorter run) and at
// the end (each the median of the last three rounds' ends), frames of a sweep lost from analysis
// (dropped, or missing between two analysed ones), and files left behind in the run's folder (a
// journal, a temporary file, a recording or a scan not removed). It fails (exit 1) when the
// end's memory is more than 5 % over the warm-up's, a frame of a sweep was lost, or a file was
// left.
//
// usage: session_soak [--minutes M] [--max-growth PERCENT] [--verbose]
//   60 minutes by default; the end may be 5 % over the warm-up by default; --verbose prints the
//   memory after every round.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/video/FfmpegVideoSource.h"
#include "session/CameraControl.h"
#include "session/Recording.h"
#include "session/ScanFileCommands.h"
#include "session/ScanJournalling.h"
#include "session/ScanRun.h"
#include "session/ScanWorkflow.h"
#include "session/SessionEvent.h"
#include "session/VideoSession.h"
#include "tools/SyntheticCamera.h"

namespace {

using namespace orvan;
using SoakClock = std::chrono::steady_clock;

// Questions answered as the user of the soak does: yes, except for the 512 MB capture file.
class SoakReporter : public SilentReporter {
public:
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override
    {
        if (kind == MessageKind::Warning || kind == MessageKind::Error) {
            std::fprintf(stderr, "message: %s\n", text.c_str());
            ++warnings;
        }
        if (buttons == MessageButtons::Ok)
            return MessageAnswer::Ok;
        return text.find("File Allocation") != std::string::npos ? MessageAnswer::No : MessageAnswer::Yes;
    }
    int warnings = 0;
};

// The window's frame mailbox in small: the camera's thread writes each frame into a free buffer,
// the scanner's thread analyses the queued ones in order and gives their buffers back.
class FrameQueue {
public:
    struct Slot {
        std::vector<uint8_t> bgra;
        int32_t width = 0;
        int32_t height = 0;
        int64_t number = 0;
    };
    static constexpr size_t kSlots = 8;

    FrameQueue()
    {
        for (size_t i = 0; i < kSlots; ++i)
            free_.push_back(std::make_unique<Slot>());
    }
    // On the camera's thread. False when every buffer is in use: the frame is lost.
    bool Post(int32_t width, int32_t height, int64_t number, const FrameWrite& write)
    {
        std::unique_ptr<Slot> slot;
        {
            std::lock_guard lock(mutex_);
            if (free_.empty()) {
                ++lost_;
                return false;
            }
            slot = std::move(free_.back());
            free_.pop_back();
        }
        slot->bgra.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        slot->width = width;
        slot->height = height;
        slot->number = number;
        write(slot->bgra.data());
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(slot));
        return true;
    }
    std::unique_ptr<Slot> Take()
    {
        std::lock_guard lock(mutex_);
        if (ready_.empty())
            return nullptr;
        std::unique_ptr<Slot> slot = std::move(ready_.front());
        ready_.pop_front();
        return slot;
    }
    void Recycle(std::unique_ptr<Slot> slot)
    {
        std::lock_guard lock(mutex_);
        free_.push_back(std::move(slot));
    }
    bool Pending()
    {
        std::lock_guard lock(mutex_);
        return !ready_.empty();
    }
    int64_t Lost()
    {
        std::lock_guard lock(mutex_);
        return lost_;
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Slot>> free_;
    std::deque<std::unique_ptr<Slot>> ready_;
    int64_t lost_ = 0;
};

// The video session with the camera's frames going into the queue.
class SoakVideo : public VideoSession {
public:
    SoakVideo(Scanner& scanner, VideoSource& source, Reporter& reporter, FrameQueue& queue)
        : VideoSession(scanner, source, reporter), queue_(queue)
    {
    }
    bool TakeFrame(int32_t width, int32_t height, int64_t number, const FrameWrite& write) override
    {
        queue_.Post(width, height, number, write);
        return true;
    }
    void OnFrame(const VideoFrame& frame) override
    {
        queue_.Post(frame.width, frame.height, frame.number, [&](uint8_t* to) {
            for (int32_t y = 0; y < frame.height; ++y)
                std::memcpy(to + static_cast<size_t>(y) * frame.width * 4,
                            frame.bgra + static_cast<ptrdiff_t>(y) * frame.stride_bytes,
                            static_cast<size_t>(frame.width) * 4);
        });
    }

private:
    FrameQueue& queue_;
};

int64_t ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atoll(line.c_str() + 6);
    return -1;
}

// The median of the last three samples: resident memory swings by a few percent within a round
// (a scan's planes come and go), so one sample alone can land on a high or a low.
int64_t RecentMedian(const std::vector<int64_t>& samples)
{
    std::vector<int64_t> last(samples.end() - std::min<ptrdiff_t>(3, static_cast<ptrdiff_t>(samples.size())),
                              samples.end());
    if (last.empty())
        return -1;
    std::sort(last.begin(), last.end());
    return last[last.size() / 2];
}

std::set<std::string> FilesUnder(const std::filesystem::path& folder)
{
    std::set<std::string> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        files.insert(std::filesystem::relative(it->path(), folder).string());
    return files;
}

class Soak {
public:
    explicit Soak(const std::filesystem::path& folder)
        : folder_(folder), source_(SourceOptions()), video_(scanner_, source_, reporter_, queue_),
          workflow_(scanner_, source_, reporter_, indicators_)
    {
        Scanner& s = scanner_;
        s.acquire.DataFolder = folder.string() + "/";
        std::filesystem::create_directories(folder / "data");
        MarkerSet& m = s.markers;
        m.MarkerLines = tools::CameraStartMarkers();
        m.MarkerLeftSet = m.MarkerMiddleSet = m.MarkerRightSet = true;
        m.ZEditTexts = ExactZEditTexts(m);
        s.acquire.SweepDirection = kSweepVertical;
        ListVideoDevices(s, source_);
        const auto names = source_.DeviceNames();
        const auto synthetic = std::find(names.begin(), names.end(), std::string(kSyntheticCameraName));
        source_.SetDeviceIndex(static_cast<int32_t>(synthetic - names.begin()));
        OnVideoDeviceSelected(s, source_);
    }
    ~Soak()
    {
        source_.StopPreview();
    }

    // One round; false when something failed (said on stderr).
    bool Round(int round)
    {
        if (!StartCamera(scanner_, source_, reporter_))
            return Fail("the camera did not start");
        Pump(300);
        if (round % 2 == 1 && !Record())
            return false;
        if (!Sweep())
            return false;
        StopCamera(scanner_, source_, reporter_);
        Pump(100);
        while (queue_.Pending())
            Drain();
        return SaveAndOpen();
    }

    // Runs the session's events and analyses the camera's frames for ms milliseconds.
    void Pump(int ms)
    {
        const auto end = SoakClock::now() + std::chrono::milliseconds(ms);
        while (SoakClock::now() < end) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SoakClock::now()).count();
            video_.RunUntil([&] { return queue_.Pending(); }, static_cast<int>(std::max<int64_t>(1, left)));
            Drain();
        }
    }
    bool PumpUntil(const std::function<bool()>& done, int ms)
    {
        const auto end = SoakClock::now() + std::chrono::milliseconds(ms);
        while (!done() && SoakClock::now() < end)
            Pump(20);
        return done();
    }

    // Frames of a sweep that were not analysed: dropped by a full queue, or missing between two
    // analysed ones.
    int64_t Lost() const { return sweepDrops_ + gaps_; }
    // Frames dropped outside the sweeps (while Finish Scan builds the surface, say): no scan
    // wanted them.
    int64_t DroppedOutside() { return queue_.Lost() - sweepDrops_; }
    int64_t Analysed() const { return analysed_; }
    int Warnings() const { return reporter_.warnings; }

private:
    static video::FfmpegVideoSourceOptions SourceOptions()
    {
        video::FfmpegVideoSourceOptions o;
        o.list_cameras = false;
        return o;
    }

    bool Fail(const std::string& what)
    {
        std::fprintf(stderr, "soak: %s\n", what.c_str());
        return false;
    }

    void Drain()
    {
        while (std::unique_ptr<FrameQueue::Slot> slot = queue_.Take()) {
            const FrameView view{slot->bgra.data(), slot->width, slot->height, slot->width * 4};
            if (sweeping_) {
                if (lastNumber_ >= 0 && slot->number != lastNumber_ + 1)
                    gaps_ += std::max<int64_t>(0, slot->number - lastNumber_ - 1);
                lastNumber_ = slot->number;
            }
            workflow_.OnFrame(view, static_cast<int32_t>(slot->number), true);
            ++analysed_;
            queue_.Recycle(std::move(slot));
        }
    }

    // "Set File Name", "Record", three seconds, "Stop"; the camera comes back by itself.
    bool Record()
    {
        const std::string file = (folder_ / "recording.avi").string();
        SetRecordingFileName(scanner_, source_, reporter_, [&] { return std::optional<std::string>(file); });
        Pump(50);
        if (!scanner_.recording.RecordNameRegistered)
            return Fail("the recording's name was not registered");
        PressRecord(scanner_, source_, reporter_);
        if (!PumpUntil([&] { return scanner_.recording.RecordingInProgress; }, 30000))
            return Fail("the recording did not start");
        Pump(3000);
        PressRecord(scanner_, source_, reporter_);
        if (!PumpUntil([&] { return !scanner_.recording.RecordingActive && scanner_.video.VideoLive; }, 60000))
            return Fail("the recording did not end with the camera running again");
        std::error_code ec;
        if (std::filesystem::file_size(file, ec) == 0 || ec)
            return Fail("the recording is empty");
        std::filesystem::remove(file, ec);
        return true;
    }

    // Reset, Start Scan, one pass of the camera's laser, Finish Scan.
    bool Sweep()
    {
        ScanSession& session = workflow_.session;
        session.PressReset();
        if (!scanner_.acquire.ScanSessionActive)
            return Fail("the session did not start");
        session.PressStartScan();
        sweeping_ = true;
        lastNumber_ = -1;
        const int64_t droppedBefore = queue_.Lost();
        Pump(static_cast<int>(1000.0 * tools::kCameraPassFrames / 25.0));
        sweepDrops_ += queue_.Lost() - droppedBefore;
        sweeping_ = false;
        session.PressFinishScan();
        Pump(50);
        if (scanner_.acquire.ScanSessionActive)
            return Fail("the session did not finish");
        return true;
    }

    bool SaveAndOpen()
    {
        const std::string file = (folder_ / "soak.osc").string();
        std::string error;
        if (!SaveScanOrModel(file, scanner_, reporter_, error))
            return Fail("Save Scan: " + error);
        if (std::filesystem::exists(ScanJournalPath(scanner_.acquire.DataFolder)))
            return Fail("the journal stayed after the scan was saved");
        if (!LoadScanOrModel(file, scanner_, reporter_, error))
            return Fail("Open Scan: " + error);
        std::error_code ec;
        std::filesystem::remove(file, ec);
        return true;
    }

    std::filesystem::path folder_;
    Scanner scanner_;
    SoakReporter reporter_;
    IndicatorSignals indicators_;
    // As the window does: free heap pages go back to the system when a reset or an open has
    // freed large blocks.
    SessionListening trim_{scanner_.events, [](const SessionNotice& notice) {
                               if (notice.event == SessionEvent::MemoryReleased)
                                   malloc_trim(0);
                           }};
    FrameQueue queue_;
    video::FfmpegVideoSource source_;
    SoakVideo video_;
    ScanWorkflow workflow_;
    bool sweeping_ = false;
    int64_t lastNumber_ = -1;
    int64_t gaps_ = 0;
    int64_t sweepDrops_ = 0;
    int64_t analysed_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    double minutes = 60.0;
    bool verbose = false;   // resident memory after every round
    double maxGrowth = 5.0; // percent of the warm-up's resident memory the end may be over it
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc)
            minutes = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--max-growth") == 0 && i + 1 < argc)
            maxGrowth = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else {
            std::fprintf(stderr, "usage: %s [--minutes M] [--max-growth PERCENT] [--verbose]\n", argv[0]);
            return 2;
        }
    }
    if (!(minutes > 0.0)) {
        std::fprintf(stderr, "--minutes wants a positive number\n");
        return 2;
    }
    const auto total = std::chrono::duration<double>(60.0 * minutes);
    const auto warmUp = std::min<std::chrono::duration<double>>(std::chrono::minutes(5), total / 3);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("orvan-soak-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);

    bool ok = true;
    int64_t warmKb = -1;
    int64_t endKb = -1;
    int rounds = 0;
    int64_t lost = 0;
    int64_t droppedOutside = 0;
    int64_t analysed = 0;
    int warnings = 0;
    std::vector<int64_t> samples; // resident memory at the end of every round
    std::set<std::string> before;
    std::set<std::string> left;
    {
        Soak soak(folder);
        before = FilesUnder(folder);
        const auto start = SoakClock::now();
        while (ok && SoakClock::now() - start < total) {
            ok = soak.Round(rounds);
            ++rounds;
            samples.push_back(ResidentKb());
            if (verbose) {
                // Bytes the program holds from malloc beside the resident memory: a leak grows
                // the first, a fragmented heap only the second.
                const struct mallinfo2 heap = mallinfo2();
                std::printf("round %d: %.1f min, resident %lld kB, malloc in use %zu kB\n", rounds,
                            std::chrono::duration<double>(SoakClock::now() - start).count() / 60.0,
                            static_cast<long long>(ResidentKb()), (heap.uordblks + heap.hblkhd) / 1024);
                std::fflush(stdout);
            }
            if (warmKb < 0 && SoakClock::now() - start >= warmUp) {
                warmKb = RecentMedian(samples);
                std::printf("after %.1f min (%d rounds): resident %lld kB\n",
                            std::chrono::duration<double>(SoakClock::now() - start).count() / 60.0, rounds,
                            static_cast<long long>(warmKb));
                std::fflush(stdout);
            }
        }
        endKb = RecentMedian(samples);
        lost = soak.Lost();
        droppedOutside = soak.DroppedOutside();
        analysed = soak.Analysed();
        warnings = soak.Warnings();
        for (const std::string& f : FilesUnder(folder))
            if (before.count(f) == 0)
                left.insert(f);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    const double growth = warmKb > 0 ? 100.0 * static_cast<double>(endKb - warmKb) / static_cast<double>(warmKb) : 0.0;
    std::printf("rounds %d, frames analysed %lld, frames of a sweep lost %lld (dropped outside sweeps %lld), "
                "warnings %d\n",
                rounds, static_cast<long long>(analysed), static_cast<long long>(lost),
                static_cast<long long>(droppedOutside), warnings);
    std::printf("resident at the end %lld kB (%+.2f %% against the warm-up)\n", static_cast<long long>(endKb), growth);
    std::printf("files left behind: %zu\n", left.size());
    for (const std::string& f : left)
        std::printf("  %s\n", f.c_str());
    if (warmKb < 0) {
        std::fprintf(stderr, "soak: the run ended before its warm-up\n");
        ok = false;
    }
    ok = ok && growth <= maxGrowth && lost == 0 && left.empty();
    std::printf("%s\n", ok ? "soak passed" : "soak FAILED");
    return ok ? 0 : 1;
}
