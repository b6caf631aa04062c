// The window's video path at 30 frames a second: a source thread paced like the synthetic
// camera hands laser frames (1280x720, 1920x1080) to the window, which analyses every frame and
// paints the newest with all overlays on (markers, scan area, angle indicators, histogram) on
// the offscreen platform; the runs with histogram 0 leave the "Histogram" box unchecked, to show
// what its exact count of every pixel costs. Reported per run:
//   analysed, displayed   fractions of the delivered frames
//   cpu_ms                CPU per frame of the window's thread (analysis + display) plus the
//                         source thread's one copy into the mailbox
//   scale_ms              drawing the frame scaled to the panel (a QImage of the panel's size)
//   Three measures of "a memcpy of the frame", each the mean of one frame-sized memcpy:
//   memcpy_warm_ms        the same source and destination again and again: both in the cache
//   memcpy_cold_ms        source and destination rotate over kColdSpan bytes of buffers, more
//                         than the last-level cache a core reaches (the copy stops slowing
//                         down from about 128 MB), so neither is in the cache
//   copy_run_ms           the mailbox's own copy of each frame in the run (source thread, with
//                         its lock and wake-up of the window)
//   budget_ratio_warm, budget_ratio_cold, budget_ratio_run
//                         cpu_ms / (4 x that memcpy + scale_ms): at most 1 is the goal; the warm
//                         one is the strictest reading, the run one the loosest
//   latency_p50_ms, latency_p99_ms   frame delivered -> painted
// The baselines are measured in the same process just before the run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include "app/ViewPanel.h"
#include "app/video/Acquisition.h"
#include "bench/LaserScene.h"
#include "session/AngleIndicators.h"
#include "session/IdleVideoSource.h"

namespace {

using namespace orvan;

constexpr double kFrameRate = 30.0;
constexpr int kFrames = 120;
constexpr int kBaselineRuns = 30;
constexpr size_t kColdSpan = size_t{256} << 20;
// How often the run looks whether every frame was handled. Each wake-up of the window's thread
// costs it tens of microseconds, which belongs to this harness, not to the window: a 5 ms poll
// alone came to half a millisecond per frame.
constexpr int kDonePoll_ms = 100;

// Hands the scene to the listener kFrameRate times a second from its own thread, as a camera's
// capture thread does; the copy into the window's mailbox is timed on this thread.
class PacedSource : public IdleVideoSource {
public:
    explicit PacedSource(const bench::Scene& scene) : scene_(scene) {}
    ~PacedSource() override { Stop(); }
    void SetListener(VideoListener* listener) override { listener_ = listener; }
    VideoSize CurrentSize() const override { return {scene_.width, scene_.height}; }
    void Run(int frames)
    {
        thread_ = std::thread([this, frames] {
            const auto start = std::chrono::steady_clock::now();
            for (int n = 0; n < frames && !stop_; ++n) {
                std::this_thread::sleep_until(start + std::chrono::duration<double>(n / kFrameRate));
                VideoFrame frame;
                frame.bgra = scene_.bgra.data();
                frame.width = scene_.width;
                frame.height = scene_.height;
                frame.stride_bytes = scene_.width * 4;
                frame.number = n;
                const double t0 = bench::ThreadSeconds();
                if (listener_ != nullptr)
                    listener_->OnFrame(frame);
                copy_s += bench::ThreadSeconds() - t0;
                ++delivered;
            }
        });
    }
    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    std::atomic<int> delivered{0};
    double copy_s = 0.0;

private:
    const bench::Scene& scene_;
    VideoListener* listener_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

class NoSound : public SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

// A memcpy of bytes between buffers out of the cache: the copies rotate over kColdSpan bytes of
// sources and destinations, each touched once beforehand so no page is first used while timed.
double ColdMemcpySeconds(size_t bytes)
{
    const size_t count = std::max<size_t>(2, kColdSpan / (2 * bytes));
    std::vector<std::vector<uint8_t>> from(count, std::vector<uint8_t>(bytes, 1));
    std::vector<std::vector<uint8_t>> to(count, std::vector<uint8_t>(bytes, 0));
    double seconds = 0.0;
    for (int i = 0; i < kBaselineRuns; ++i) {
        const size_t n = static_cast<size_t>(i) % count;
        const double t0 = bench::ThreadSeconds();
        std::memcpy(to[n].data(), from[n].data(), bytes);
        benchmark::ClobberMemory();
        seconds += bench::ThreadSeconds() - t0;
    }
    return seconds / kBaselineRuns;
}

double Percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void BM_WindowVideo(benchmark::State& state)
{
    const bench::Scene scene(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)),
                             true);
    const QSize panel(static_cast<int>(state.range(2)), static_cast<int>(state.range(3)));

    // The baselines: a memcpy of the frame (warm and cold), and the frame drawn scaled to the panel.
    const double memcpyCold_s = ColdMemcpySeconds(scene.bgra.size());
    std::vector<uint8_t> copy(scene.bgra.size());
    const QImage frameImage(scene.bgra.data(), scene.width, scene.height, scene.width * 4,
                            QImage::Format_RGB32);
    QImage target(panel, QImage::Format_RGB32);
    double memcpy_s = 0.0;
    double scale_s = 0.0;
    for (int i = 0; i < kBaselineRuns; ++i) {
        const double t0 = bench::ThreadSeconds();
        std::memcpy(copy.data(), scene.bgra.data(), copy.size());
        benchmark::ClobberMemory();
        const double t1 = bench::ThreadSeconds();
        QPainter painter(&target);
        painter.drawImage(QRect(QPoint(0, 0), panel), frameImage);
        painter.end();
        const double t2 = bench::ThreadSeconds();
        memcpy_s += t1 - t0;
        scale_s += t2 - t1;
    }
    memcpy_s /= kBaselineRuns;
    scale_s /= kBaselineRuns;

    for (auto _ : state) {
        Scanner scanner;
        bench::SetUp(scanner, scene);
        scanner.markers.MarkerLeftSet = scanner.markers.MarkerMiddleSet = scanner.markers.MarkerRightSet =
            true;
        scanner.acquire.ScanPaused = false;
        scanner.acquire.Area = {scene.width / 10, scene.height / 10, scene.width * 9 / 10,
                                scene.height * 9 / 10};
        scanner.video.VideoLive = true;
        scanner.video.ViewArrangement = 2;
        const bool histogram = state.range(4) != 0;
        scanner.video.controls.HistogramChecked = histogram;
        SilentReporter reporter;
        NoSound sound;
        AppContext context{scanner, reporter, sound, {}, {}};
        auto source = std::make_unique<PacedSource>(scene);
        PacedSource& paced = *source;
        Acquisition acquisition(context, std::move(source));
        DrawAngleIndicators(scanner);
        PlaceAngleIndicators(scanner);
        ViewPanel views;
        context.views = &views;
        views.resize(panel + QSize(2, 2));
        views.SetVideoView(acquisition.Display());
        views.SetArrangement(2);
        views.show();
        QCoreApplication::processEvents();

        const double gui0 = bench::ThreadSeconds();
        paced.Run(kFrames);
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (paced.delivered == kFrames &&
                acquisition.FramesAnalysed() + acquisition.Mailbox().Dropped() >= kFrames)
                loop.quit();
        });
        poll.start(kDonePoll_ms);
        loop.exec();
        QCoreApplication::processEvents(); // the last paint
        const double gui_s = bench::ThreadSeconds() - gui0;
        paced.Stop();

        VideoDisplay& display = *acquisition.Display();
        const double frames = kFrames;
        const double cpu_s = (gui_s + paced.copy_s) / frames;
        state.SetIterationTime(cpu_s);
        state.counters["analysed"] = static_cast<double>(acquisition.FramesAnalysed()) / frames;
        state.counters["displayed"] = static_cast<double>(display.FramesPainted()) / frames;
        state.counters["cpu_ms"] = 1e3 * cpu_s;
        const double runCopy_s = paced.copy_s / frames;
        state.counters["scale_ms"] = 1e3 * scale_s;
        state.counters["memcpy_warm_ms"] = 1e3 * memcpy_s;
        state.counters["memcpy_cold_ms"] = 1e3 * memcpyCold_s;
        state.counters["copy_run_ms"] = 1e3 * runCopy_s;
        state.counters["budget_ratio_warm"] = cpu_s / (4.0 * memcpy_s + scale_s);
        state.counters["budget_ratio_cold"] = cpu_s / (4.0 * memcpyCold_s + scale_s);
        state.counters["budget_ratio_run"] = cpu_s / (4.0 * runCopy_s + scale_s);
        state.counters["latency_p50_ms"] = Percentile(display.Latencies_ms(), 0.5);
        state.counters["latency_p99_ms"] = Percentile(display.Latencies_ms(), 0.99);
        if (acquisition.FramesAnalysed() != kFrames)
            state.SkipWithError("a delivered frame was not analysed");
        if (acquisition.workflow().histogram.overlay.image.enabled != histogram)
            state.SkipWithError(histogram ? "the histogram was not drawn" : "the histogram was drawn");
    }
}
// Arguments: frame width and height, panel width and height, histogram (1 shown, 0 not).
BENCHMARK(BM_WindowVideo)
    ->ArgNames({"width", "height", "panel_w", "panel_h", "histogram"})
    ->Args({1280, 720, 1280, 720, 1})
    ->Args({1920, 1080, 1280, 720, 1})
    ->Args({1280, 720, 1280, 720, 0})
    ->Args({1920, 1080, 1280, 720, 0})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
