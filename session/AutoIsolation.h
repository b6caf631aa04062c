#pragma once
// The isolation level (the brightness threshold of the laser search): the "Isolations Level"
// slider and its "Auto" search, which raises the level over successive analysed frames until
// a frame shows no rejected column (row) and settles a fixed margin above that level. The same
// search serves every line finder: the colour finders read the level on their own scale
// (LineFinder.h) and reject a column for two peaks, as the brightness one does for a centre on
// a dark pixel; only the brightness finder stops the search in a too bright scene.

#include <array>
#include <cstdint>
#include <string>

#include "acquire/VideoState.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// The level set at sampling stages 1..15; the frame after each is analysed with it.
inline constexpr std::array<int32_t, 15> kAutoIsolationLevels = {32, 38,  46,  52,  60,  68,  76, 84,
                                                                 92, 100, 108, 116, 124, 130, 138};
// The stage that ends the search on the next frame.
inline constexpr int32_t kAutoIsolationFinalStage = 16;
// Added to the level found.
inline constexpr int32_t kAutoIsolationMargin = 16;
// Mean brightness ((R + G + B) / 3 over the frame) above which the scene is too bright to search.
inline constexpr int32_t kAutoIsolationMaxBrightness = 32;

inline constexpr const char* kSceneTooBright = "Scan Scene Light Levels Too High";

struct AutoIsolationState {
    bool Active = false;
    int32_t Stage = 0; // 1..15 sampling, 16 finishes on the next frame
    int32_t Best = kAutoIsolationLevels[0];
    bool Completed = false; // the latest search set its level (it was not stopped)
    // "Isolations Level": 0..255, first shown at 80; IsolationLevel itself starts at 0.
    SliderState Slider{true, 0, 255, 80, "Isolations Level"};
    std::string Hint = "Video Noise Filter Cut Off";
};

// True when the mean of (R + G + B) / 3 over the frame's cells exceeds the limit.
bool SceneTooBright(const ScanData& scan);

class AutoIsolation {
public:
    AutoIsolation(Scanner& scanner, Reporter& reporter) : scanner_(scanner), reporter_(reporter) {}

    // The slider moved (by the user or by the search): its label and IsolationLevel follow.
    void MoveSlider(int32_t position);
    // Session reset: IsolationLevel takes the slider's position.
    void ApplySlider() { scanner_.acquire.IsolationLevel = state.Slider.position; }
    // "Auto": only with a video source and a ready grid; the search starts with the next
    // analysed frame.
    void PressAuto();
    // Once per analysed frame with its rejected column (row) count.
    void Step(int32_t rejected);

    AutoIsolationState state;

private:
    Scanner& scanner_;
    Reporter& reporter_;
};

} // namespace orvan
