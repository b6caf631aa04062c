/*
 * Helpers for the frame analysis tests: TestFrame builds a padded BGRA picture and hands it out as
 * a FrameView, SizeScanner gives a Scanner a grid for that size, and RecordingHooks writes each
 * FrameHooks call as text that tests compare with expected sequences.
 */
#pragma once
// Small synthetic frames and a scanner sized for them, for the frame analysis tests.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/FramePipeline.h"

namespace orvan::testing {

struct Pixel {
    int32_t x, y;
    uint8_t r, g, b;
};

// A BGRA picture with a stride wider than its rows (so stride handling is exercised).
struct TestFrame {
    int32_t width, height, stride;
    std::vector<uint8_t> bytes;

    // The stride carries 12 padding bytes after the 4 x w pixel bytes of each row; every pixel
    // starts as the given grey.
    TestFrame(int32_t w, int32_t h, uint8_t grey = 0)
        : width(w), height(h), stride(4 * w + 12), bytes(static_cast<size_t>(stride) * h, 0)
    {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                Set(x, y, grey, grey, grey);
    }
    void Set(int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
    {
        // Pixels are stored blue, green, red, then a fourth byte, at 4 bytes each from the row's
        // start.
        uint8_t* p = &bytes[static_cast<size_t>(y) * stride + 4 * static_cast<size_t>(x)];
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = 0xAB; // ignored
    }
    void Set(const Pixel& p) { Set(p.x, p.y, p.r, p.g, p.b); }
    FrameView View() const { return {bytes.data(), width, height, stride}; }
};

inline void SizeScanner(Scanner& s, int32_t width, int32_t height)
{
    s.scan.FrameWidth = width;
    s.scan.FrameHeight = height;
    // The grid gets GridMargin extra columns and rows beyond the frame; tests use those cells to
    // check that nothing outside the frame changes.
    AllocateScanGrid(s.scan, width + GridMargin, height + GridMargin);
    s.acquire.GridReady = true;
}

// Records every hook call as a short text, e.g. "show 5 at 120", "hide 3", "start data/snr0".
class RecordingHooks : public FrameHooks {
public:
    void StepOnFrame() override { calls.push_back("step"); }
    void GrabTextureFrame(const FrameView&, int64_t) override { calls.push_back("texture"); }
    void DrawHistogram(const FrameView&, const SumCounts*) override { calls.push_back("histogram"); }
    void AutoIsolationStep(int32_t rejected) override
    {
        calls.push_back("isolation " + std::to_string(rejected));
    }
    void StartAlertSound(const std::string& path) override { calls.push_back("start " + path); }
    void StopAlertSound() override { calls.push_back("stop"); }
    void ShowOverlay(int32_t overlay, std::optional<int32_t> top) override
    {
        // The position is appended only when the hook passes one, e.g. "show 5 at 273" but "show
        // 1".
        calls.push_back("show " + std::to_string(overlay) + (top ? " at " + std::to_string(*top) : ""));
    }
    void HideOverlay(int32_t overlay) override { calls.push_back("hide " + std::to_string(overlay)); }
    void UpdateDepthMapPreview() override { calls.push_back("preview"); }
    void ViewDirty() override { calls.push_back("dirty"); }

    // Joins the calls with ", " and no trailing separator; no calls give the empty string.
    std::string Joined() const
    {
        std::string out;
        for (const auto& c : calls)
            out += (out.empty() ? "" : ", ") + c;
        return out;
    }
    std::vector<std::string> calls;
};

} // namespace orvan::testing
