#include "session/AutoIsolation.h"

#include <algorithm>

namespace orvan {

bool SceneTooBright(const ScanData& scan)
{
    const ScanGrid& g = scan.grid;
    const int32_t width = std::min(scan.FrameWidth, g.columns);
    const int32_t height = std::min(scan.FrameHeight, g.rows);
    int64_t sum = 0;
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = g.Index(0, y);
        for (int32_t x = 0; x < width; ++x)
            sum += g.FrameR[row + x] + g.FrameG[row + x] + g.FrameB[row + x];
    }
    // mean = sum / (3 x cells) > limit, in integers so that exactly the limit passes.
    const int64_t cells = int64_t{scan.FrameWidth} * scan.FrameHeight;
    return sum > int64_t{3} * kAutoIsolationMaxBrightness * cells;
}

void AutoIsolation::MoveSlider(int32_t position)
{
    SliderState& slider = state.Slider;
    slider.position = std::clamp(position, slider.min, slider.max);
    slider.label = "Isolations Level " + std::to_string(slider.position);
    scanner_.acquire.IsolationLevel = slider.position;
    ++scanner_.revisions.page;
}

void AutoIsolation::PressAuto()
{
    const AcquireState& st = scanner_.acquire;
    if (!(scanner_.video.VideoLive || st.PlayerActive) || !st.GridReady)
        return;
    state.Stage = 1;
    state.Active = true;
    state.Completed = false;
}

void AutoIsolation::Step(int32_t rejected)
{
    if (!state.Active || !scanner_.acquire.GridReady)
        return;
    if (state.Stage == 1)
        reporter_.ShowStatus(StatusField::AppStatus, "Auto Setting Isolation Level. Please Stand By...");
    // The colour finders are made for lit rooms: only the brightness search needs a dark scene.
    if (scanner_.acquire.LineFinder == kFinderBrightness && SceneTooBright(scanner_.scan)) {
        state.Active = false;
        reporter_.Tell(MessageKind::Warning, kSceneTooBright);
        return;
    }
    const int32_t stage = state.Stage;
    if (stage == kAutoIsolationFinalStage) {
        MoveSlider(state.Best + kAutoIsolationMargin);
        state.Active = false;
        state.Completed = true;
        reporter_.ShowStatus(StatusField::AppStatus, "Auto Set Isolation Level Completed");
        return;
    }
    if (stage < 1 || stage > static_cast<int32_t>(kAutoIsolationLevels.size()))
        return;
    if (stage == 1) {
        state.Best = kAutoIsolationLevels[0];
    } else if (rejected == 0) {
        // The frame analysed at the previous stage's level was clean: that level is the answer.
        state.Best = kAutoIsolationLevels[static_cast<size_t>(stage - 2)];
        state.Stage = static_cast<int32_t>(kAutoIsolationLevels.size());
    }
    MoveSlider(kAutoIsolationLevels[static_cast<size_t>(stage - 1)]);
    reporter_.ShowStatus(StatusField::AppStatus, "Processing Sample Frame " + std::to_string(stage));
    ++state.Stage;
}

} // namespace orvan
