// The window's video path at 30 frames a second: a source thread paced like the synthetic
// camera hands laser frames (1280x720, 1920x1080) to the window, which analyses every frame and
// paints the newest with all overlays on (markers, scan area, angle indicators, histogram) on
// the offscreen platform; the runs with histogram 0 leave the "Histogram" box unchecked, to show
// what its exact count of every pixel costs. Reported per run:
//   analysed, displayed   fractions of the delivered frames
//   cpu_ms                CPU per frame of the whole process during the run (the window's
//                         analysis and display, the source's handing of the frame to it, and
//                         whatever Qt hands to its own threads) less the source's writes
//   source_write_ms       the source writing each frame into the window's buffer (a real source
//                         writes its adjusted copy there; it is the frame's one copy, and the
//                         source's work, so it is not in cpu_ms)
//   scale_ms              drawing the frame scaled to the panel (a QImage of the panel's size),
//                         the same frame again and again
//   scale_cold_ms         the same from frames that rotate over kColdSpan bytes, out of the cache
//                         as a frame that arrives from the source
//   Three measures of "a memcpy of the frame", each the mean of one frame-sized memcpy:
//   memcpy_warm_ms        the same source and destination again and again: both in the cache
//   memcpy_cold_ms        source and destination rotate over kColdSpan bytes of buffers, more
//                         than the last-level cache a core reaches (the copy stops slowing
//                         down from about 128 MB), so neither is in the cache
//   source_write_ms       (above) the run's own copy of each frame
//   budget_ratio_warm     cpu_ms / (4 x memcpy_warm_ms + scale_ms)
//   budget_ratio_cold     cpu_ms / (4 x memcpy_cold_ms + scale_cold_ms)
//   budget_ratio_run      cpu_ms / (4 x source_write_ms + scale_ms)
//                         at most 1 is the goal; the warm one is the strictest reading
//   latency_p50_ms, latency_p99_ms   frame delivered -> painted
// The baselines are measured in the same process just before the run and just after it, on its
// CPU clock too. Each case runs kRepetitions times; the console shows the mean, median and
// spread of every counter (--benchmark_format=json lists each run).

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
constexpr int kRepetitions = 5;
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
                // The source writes its frame into the window's buffer, as the camera's
                // adjustment does: that write is the source's work and timed apart.
                double write_s = 0.0;
                const FrameWrite write = [&](uint8_t* bgra) {
                    const double w0 = bench::ThreadSeconds();
                    std::memcpy(bgra, scene_.bgra.data(), scene_.bgra.size());
                    write_s = bench::ThreadSeconds() - w0;
                };
                if (listener_ != nullptr)
                    listener_->TakeFrame(scene_.width, scene_.height, n, write);
                sourceWrite_s += write_s;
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
    double sourceWrite_s = 0.0; // the source writing its frames into the window's buffers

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

// The budget's parts, each the mean of kBaselineRuns timings on the process's CPU clock.
struct Baselines {
    double memcpy_warm_s = 0.0;
    double memcpy_cold_s = 0.0;
    double scale_warm_s = 0.0;
    double scale_cold_s = 0.0;

    void Add(const Baselines& b, double weight)
    {
        memcpy_warm_s += weight * b.memcpy_warm_s;
        memcpy_cold_s += weight * b.memcpy_cold_s;
        scale_warm_s += weight * b.scale_warm_s;
        scale_cold_s += weight * b.scale_cold_s;
    }
};

void DrawScaled(QImage& target, const QImage& frame)
{
    QPainter painter(&target);
    painter.drawImage(target.rect(), frame);
    painter.end();
}

// A memcpy of the frame and the frame drawn scaled to the panel, warm (the same buffers again
// and again, in the cache) and cold (buffers that rotate over kColdSpan bytes, each touched once
// beforehand so that no page is first used while timed). One untimed draw comes first: the
// first draw of a process sets up the painter's machinery, which is not the scaling's cost.
Baselines MeasureBaselines(const bench::Scene& scene, QSize panel)
{
    const size_t bytes = scene.bgra.size();
    const auto image = [&](const uint8_t* bgra) {
        return QImage(bgra, scene.width, scene.height, scene.width * 4, QImage::Format_RGB32);
    };
    QImage target(panel, QImage::Format_RGB32);
    target.fill(0);
    DrawScaled(target, image(scene.bgra.data()));

    // Times one memcpy into `to` and one draw of `drawn`, adding each to its sum.
    const auto timeOnce = [&](uint8_t* to, const uint8_t* from, const uint8_t* drawn, double& memcpy_s,
                              double& scale_s) {
        const double t0 = bench::ProcessSeconds();
        std::memcpy(to, from, bytes);
        benchmark::ClobberMemory();
        const double t1 = bench::ProcessSeconds();
        DrawScaled(target, image(drawn));
        const double t2 = bench::ProcessSeconds();
        memcpy_s += t1 - t0;
        scale_s += t2 - t1;
    };

    Baselines b;
    std::vector<uint8_t> copy(bytes);
    for (int i = 0; i < kBaselineRuns; ++i)
        timeOnce(copy.data(), scene.bgra.data(), scene.bgra.data(), b.memcpy_warm_s, b.scale_warm_s);

    const size_t count = std::max<size_t>(2, kColdSpan / (2 * bytes));
    std::vector<std::vector<uint8_t>> from(count, scene.bgra);
    std::vector<std::vector<uint8_t>> to(count, std::vector<uint8_t>(bytes, 0));
    for (int i = 0; i < kBaselineRuns; ++i) {
        const size_t n = static_cast<size_t>(i) % count;
        // A different frame than the one just copied is drawn, so that it too comes from memory.
        timeOnce(to[n].data(), from[n].data(), from[(n + count / 2) % count].data(), b.memcpy_cold_s,
                 b.scale_cold_s);
    }
    Baselines mean;
    mean.Add(b, 1.0 / kBaselineRuns);
    return mean;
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
        // The alert sound: this run has no data folder, whose missing sound file would be looked
        // for again in every frame; a window plays the file once and then does nothing more.
        scanner.settings.SoundsMuted = true;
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

        // The baselines are taken just before the run and again just after it, and averaged, so
        // that a change in the machine's load during the run weighs on both sides alike.
        Baselines base;
        base.Add(MeasureBaselines(scene, panel), 0.5);
        const double process0 = bench::ProcessSeconds();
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
        paced.Stop();
        const double process_s = bench::ProcessSeconds() - process0;
        base.Add(MeasureBaselines(scene, panel), 0.5);

        VideoDisplay& display = *acquisition.Display();
        const double frames = kFrames;
        const double cpu_s = (process_s - paced.sourceWrite_s) / frames;
        const double sourceWrite_s = paced.sourceWrite_s / frames;
        state.SetIterationTime(cpu_s);
        state.counters["analysed"] = static_cast<double>(acquisition.FramesAnalysed()) / frames;
        state.counters["displayed"] = static_cast<double>(display.FramesPainted()) / frames;
        state.counters["cpu_ms"] = 1e3 * cpu_s;
        state.counters["source_write_ms"] = 1e3 * sourceWrite_s;
        state.counters["scale_ms"] = 1e3 * base.scale_warm_s;
        state.counters["scale_cold_ms"] = 1e3 * base.scale_cold_s;
        state.counters["memcpy_warm_ms"] = 1e3 * base.memcpy_warm_s;
        state.counters["memcpy_cold_ms"] = 1e3 * base.memcpy_cold_s;
        state.counters["budget_ratio_warm"] = cpu_s / (4.0 * base.memcpy_warm_s + base.scale_warm_s);
        state.counters["budget_ratio_cold"] = cpu_s / (4.0 * base.memcpy_cold_s + base.scale_cold_s);
        state.counters["budget_ratio_run"] = cpu_s / (4.0 * sourceWrite_s + base.scale_warm_s);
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
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly(true)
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
