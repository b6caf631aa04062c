#pragma once
// The brightness histogram drawn over the video while the "Histogram" box is checked: the
// intensity counts of each frame plotted as a 256 x 256 picture, shown as image overlay 0 of
// the video display with the axis labels "0" and "255" as text overlays 0 and 1.

#include <array>
#include <cstdint>
#include <string>

#include "acquire/FrameKernels.h"
#include "acquire/FrameView.h"
#include "core/BmpImage.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

inline constexpr int32_t kHistogramSide = 256;
// The overlay's alpha blending value.
inline constexpr int32_t kHistogramAlpha = 252;
// The label's right edge: far beyond any frame, so the text is never clipped.
inline constexpr int32_t kHistogramLabelRightEdge = 3000;

inline constexpr const char* kHistogramNeedsResolution = "Histogram Requires Higher Video Resolution Setting";

// Image overlay 0 of the video display.
struct HistogramImageOverlay {
    bool enabled = false;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool transparent = false;
    bool alpha_blending = true;
    int32_t alpha = kHistogramAlpha;
};

// Text overlays 0 and 1: white bold text without shadow on a transparent background.
struct HistogramLabel {
    bool enabled = false;
    std::string text;
    std::string font = "Verdana";
    bool bold = true;
    bool transparent = true;
    bool shadow = false;
    int32_t size = 0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0; // 0: no right edge given
};

struct HistogramOverlay {
    Image picture; // 256 x 256, row 0 at the top
    HistogramImageOverlay image;
    std::array<HistogramLabel, 2> labels{};
};

// Intensity counts: bin RoundHalfUp((R + G + B) / 3) of every pixel.
using IntensityCounts = std::array<int32_t, kHistogramSide>;

void CountIntensities(const FrameView& frame, IntensityCounts& counts);
// The same counts pixel by pixel, as the definition reads.
void CountIntensitiesReference(const FrameView& frame, IntensityCounts& counts);
// The counts from the frame's R + G + B counts: sum s falls in bin RoundHalfUp(s / 3).
void IntensitiesOfSums(const SumCounts& sums, IntensityCounts& counts);
// The curve (white), the area below it (grey 128), the background (grey 32), the border
// (grey 64) and black corners.
void PlotHistogram(const IntensityCounts& counts, Image& picture);
// Position, size and labels of the overlays over a frame of width x height.
void PlaceHistogramOverlay(int32_t frameWidth, int32_t frameHeight, HistogramOverlay& overlay);

class Histogram {
public:
    Histogram(Scanner& scanner, Reporter& reporter) : scanner_(scanner), reporter_(reporter) {}

    // True when the next frame is drawn: the box is checked, a video source is active and the
    // video is large enough.
    bool Shown() const;

    // Every delivered frame: draws it, or hides the overlays when it is not shown. sums, when
    // given, are the frame's R + G + B counts, which spare counting the frame again.
    void Draw(const FrameView& frame, const SumCounts* sums = nullptr);

    IntensityCounts counts{};
    HistogramOverlay overlay;

private:
    void Hide();

    Scanner& scanner_;
    Reporter& reporter_;
};

} // namespace orvan
