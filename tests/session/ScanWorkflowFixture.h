/*
 * Sets up a Scanner for a 16 x 12 frame whose grid is larger by GridMargin each way, with a
 * vertical sweep and the pre scan mode, then wires a fake video source, a recording reporter and
 * recording indicators into one ScanWorkflow. The order of the members matters: the scanner,
 * source, reporter, indicators and event counters are declared before the workflow, so they exist
 * when it takes them, and the session and page references come after it because they bind into it.
 * The constructor body runs only after every member, the workflow included, has been built, so its
 * settings reach a scanner the workflow already holds.
 */
#pragma once
// A scanner with a small grid, three markers set and a fake video source, driven through one
// scan workflow; the reporter and the indicator calls are recorded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/ScanWorkflow.h"
#include "support/RecordingReporter.h"
#include "videologic/FakeVideoSource.h"

namespace orvan::testing {

// Each override appends one text to calls, so a test can compare the exact order of sound and
// overlay requests; ShowOverlay drops its optional second argument.
class RecordingIndicators : public IndicatorSignals {
public:
    void StartAlertSound(const std::string& path) override { calls.push_back("start " + path); }
    void StopAlertSound() override { calls.push_back("stop sound"); }
    void ShowOverlay(int32_t overlay, std::optional<int32_t>) override
    {
        calls.push_back("show " + std::to_string(overlay));
    }
    void HideOverlay(int32_t overlay) override { calls.push_back("hide " + std::to_string(overlay)); }

    std::vector<std::string> calls;
};

// A frame of one colour.
struct SolidFrame {
    int32_t width, height;
    std::vector<uint8_t> bgra;
    // Four bytes per pixel in blue, green, red, alpha order with alpha always 255, so a 16 x 12
    // frame takes 768 bytes.
    SolidFrame(int32_t w, int32_t h, uint8_t b, uint8_t g, uint8_t r)
        : width(w), height(h), bgra(size_t(w) * h * 4)
    {
        for (size_t i = 0; i < bgra.size(); i += 4) {
            bgra[i] = b;
            bgra[i + 1] = g;
            bgra[i + 2] = r;
            bgra[i + 3] = 255;
        }
    }
    // The stride is width * 4 because the rows are packed with no padding.
    FrameView View() const { return {bgra.data(), width, height, width * 4}; }
};

class ScanWorkflowTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 16;
    static constexpr int32_t kHeight = 12;

    ScanWorkflowTest()
    {
        scanner.scan.FrameWidth = kWidth;
        scanner.scan.FrameHeight = kHeight;
        AllocateScanGrid(scanner.scan, kWidth + GridMargin, kHeight + GridMargin);
        scanner.acquire.SweepDirection = kSweepVertical;
        scanner.acquire.ScanMode = kScanModePre;
        MarkerSet& m = scanner.markers;
        m.MarkerLeftSet = m.MarkerMiddleSet = m.MarkerRightSet = true;
        m.ZEditTexts = {"10", "11", "20", "21", "30", "31"};
    }

    void UseCamera() { scanner.video.VideoLive = true; }
    // Sets the scanner's player state and the fake source's open flag together, so both sides
    // agree that a file is open; frames becomes the position's maximum.
    void OpenFile(const std::string& name, int32_t frames, int32_t position)
    {
        scanner.acquire.PlayerActive = true;
        scanner.acquire.PlayerFileName = name;
        source.playerOpen = true;
        scanner.video.controls.PlayerPositionMax = frames;
        scanner.video.controls.PlayerPosition = position;
    }

    Scanner scanner;
    FakeVideoSource source;
    RecordingReporter reporter;
    RecordingIndicators indicators;
    // Counts MemoryReleased and SaveRequested notices heard on scanner.events; the listening
    // member is declared after the counters, so they are initialised before it can deliver
    // anything.
    struct CountingEvents {
        explicit CountingEvents(Scanner& s)
            : listening(s.events, [this](const SessionNotice& notice) {
                  trims += notice.event == SessionEvent::MemoryReleased;
                  saves += notice.event == SessionEvent::SaveRequested;
              })
        {
        }
        int trims = 0;
        int saves = 0;
        SessionListening listening;
    } events{scanner};
    // Aliases, so tests write saves and trims instead of going through events.
    int& saves = events.saves;
    int& trims = events.trims;
    ScanWorkflow workflow{scanner, source, reporter, indicators};
    ScanSession& session = workflow.session;
    const ScanPage& page = workflow.session.page;
};

} // namespace orvan::testing
