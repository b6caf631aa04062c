#pragma once
// What the killed scan's child process and its test share: the synthetic scene, its markers and
// the session's options, so that the test can scan the same frames again in its own process and
// get the same grid bit for bit.

#include <chrono>
#include <cstdint>
#include <thread>

#include "session/ScanRun.h"
#include "session/Scanner.h"
#include "tools/SyntheticFrameSource.h"
#include "tools/SyntheticScene.h"

namespace orvan::testing {

// The child's frames come as from a camera at this rate.
inline constexpr double kKilledScanFrameRate = 30.0;

// A small sweep, longer than the child ever lives: it is killed a few seconds in.
inline tools::SceneOptions KilledScanScene()
{
    tools::SceneOptions o;
    o.width = 160;
    o.height = 120;
    o.frame_count = 600;
    o.passes = 4;
    return o;
}

inline void UseKilledScanMarkers(Scanner& scanner, const tools::SyntheticScene& scene)
{
    MarkerSet& m = scanner.markers;
    m.MarkerLines = scene.markers;
    m.MarkerLeftSet = m.MarkerMiddleSet = m.MarkerRightSet = true;
}

inline ScanRunOptions KilledScanRunOptions(const tools::SyntheticScene& scene, bool journal)
{
    ScanRunOptions run;
    run.scan.sweep_direction = scene.options.sweep_direction;
    run.file_name = "sweep.avi";
    run.journal = journal;
    return run;
}

// The scene's frames, each handed out no earlier than its time at the camera's rate after the
// first; before each one, beforeFrame(n) is told that n frames have been handed out.
template <typename BeforeFrame>
class PacedSceneFrames : public FrameSource {
public:
    PacedSceneFrames(const tools::SyntheticScene& scene, double rate, BeforeFrame beforeFrame)
        : frames_(scene), rate_(rate), beforeFrame_(beforeFrame)
    {
    }
    int32_t FrameCount() const override { return frames_.FrameCount(); }
    std::string FrameName() const override { return frames_.FrameName(); }
    FrameRead Next(FrameView& frame, std::string& error) override
    {
        if (!beforeFrame_(next_))
            return FrameRead::End;
        if (rate_ > 0.0) {
            if (next_ == 0)
                start_ = std::chrono::steady_clock::now();
            std::this_thread::sleep_until(start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(next_ / rate_)));
        }
        ++next_;
        return frames_.Next(frame, error);
    }

private:
    tools::SyntheticFrameSource frames_;
    double rate_;
    BeforeFrame beforeFrame_;
    int32_t next_ = 0;
    std::chrono::steady_clock::time_point start_;
};

} // namespace orvan::testing
