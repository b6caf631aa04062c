/*
 * Tests the marker-line workflow on the video view. Alt-releases pick the two ends of a line, and
 * a marker button accepts that line with depths parsed from its own pair of Z edits. Once all
 * three markers are set, the default marker file is written. The tests also cover the calibrator
 * that derives depths from marker spacing, the key filter and parser behind the Z edits, and
 * EnterMarkerLines, which sets all three markers in one call. The fixture puts the scanner in the
 * state that picking requires before each test.
 */
#include "session/MarkerPicking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "calib/MarkerFile.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::RecordingReporter;
using testing::TempFolder;

// Builds a release with only the third modifier flag raised; every picking test relies on that
// flag being what makes a release pick.
VideoMouseEvent AltRelease(int32_t x, int32_t y, MouseButton button = MouseButton::Left)
{
    return {x, y, button, KeyModifiers{false, false, true}};
}

// Each test gets a fresh Scanner and reporter, so status history and marker flags never carry over
// between tests.
struct PickingFixture : ::testing::Test {
    Scanner scanner;
    RecordingReporter reporter;
    void SetUp() override
    {
        // Picking is ignored unless the view arrangement is 2, and the second point needs a video
        // source; the next test checks both conditions.
        scanner.video.VideoLive = true;
        scanner.video.ViewArrangement = 2;
        // Direction 0 is the vertical sweep, whose buttons read Left, Middle and Right.
        ChangeSweepDirection(scanner, 0);
    }
    // Two Alt + releases and a marker button, with the given Z texts in the marker's edits.
    bool Mark(int32_t index, int32_t ax, int32_t ay, int32_t bx, int32_t by, const char* za = "0",
              const char* zb = "0")
    {
        // Marker index i owns edits 2i (ZA) and 2i+1 (ZB), so marker 1 reads edits 2 and 3.
        scanner.markers.ZEditTexts[static_cast<size_t>(2 * index)] = za;
        scanner.markers.ZEditTexts[static_cast<size_t>(2 * index + 1)] = zb;
        PickOnVideoRelease(scanner, reporter, AltRelease(ax, ay));
        PickOnVideoRelease(scanner, reporter, AltRelease(bx, by));
        // Returns false when the button refuses the line, leaving the picked line connected.
        return SetMarker(scanner, reporter, index);
    }
};

TEST_F(PickingFixture, AltReleasesPickALineThatAMarkerButtonAccepts)
{
    // Without the modifier, the release changes neither the picking state nor the status.
    PickOnVideoRelease(scanner, reporter, {10, 20, MouseButton::Left, {}}); // no Alt: nothing
    EXPECT_FALSE(scanner.markerPage.FirstPointSelected);

    PickOnVideoRelease(scanner, reporter, AltRelease(10, 20));
    EXPECT_TRUE(scanner.markerPage.FirstPointSelected);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus),
              "First Point Selected. Select Next Point Position to Connect Line");

    // Any button picks; a further Alt-release replaces the second point.
    PickOnVideoRelease(scanner, reporter, AltRelease(11, 300, MouseButton::Middle));
    // This third release replaces the second point, which is why XB/YB below are 12/400 rather
    // than 11/300.
    PickOnVideoRelease(scanner, reporter, AltRelease(12, 400));
    EXPECT_TRUE(scanner.markerPage.LineConnected);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus),
              "Line Connected. Press Corrosponding Marker Button to Accept");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Alt Key + Right Click to Cancel Selection");

    scanner.markers.ZEditTexts[2] = "-1.5";
    scanner.markers.ZEditTexts[3] = "7";
    EXPECT_TRUE(SetMarker(scanner, reporter, 1));
    const TMarkerLine& m = scanner.markers.MarkerLines[1];
    EXPECT_EQ(m.XA, 10);
    EXPECT_EQ(m.YA, 20);
    EXPECT_EQ(m.XB, 12);
    EXPECT_EQ(m.YB, 400);
    EXPECT_EQ(m.ZA, -1.5);
    EXPECT_EQ(m.ZB, 7);
    // Only the flag of the accepted index is raised, and its caption gains " Set".
    EXPECT_TRUE(scanner.markers.MarkerMiddleSet);
    EXPECT_FALSE(scanner.markers.MarkerLeftSet);
    EXPECT_EQ(scanner.markers.ButtonCaptions[1], "Marker Middle Set");
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Marker Middle Set");
    // Accepting consumes the line, so one pick can set at most one marker.
    EXPECT_FALSE(scanner.markerPage.FirstPointSelected);
    EXPECT_FALSE(scanner.markerPage.LineConnected);

    // The line has been used: the next button has nothing to mark and changes nothing.
    EXPECT_FALSE(SetMarker(scanner, reporter, 0));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Nothing To Mark");
    EXPECT_FALSE(scanner.markers.MarkerLeftSet);
    EXPECT_EQ(scanner.markers.ButtonCaptions[0], "Marker Left");
}

TEST_F(PickingFixture, PickingNeedsTheVideoLargeAndTheSecondPointAVideoSource)
{
    // With arrangement 1 the release is dropped before any status is written.
    scanner.video.ViewArrangement = 1;
    PickOnVideoRelease(scanner, reporter, AltRelease(5, 5));
    EXPECT_FALSE(scanner.markerPage.FirstPointSelected);
    EXPECT_TRUE(reporter.status.empty());

    // Without a video source the first point is still taken, but a second release takes the
    // first point again instead of connecting the line.
    scanner.video.ViewArrangement = 2;
    scanner.video.VideoLive = false;
    // With no live video and no open player, each release restarts at the first point, so the
    // second release overwrites pick 0 with (50, 60).
    PickOnVideoRelease(scanner, reporter, AltRelease(5, 6));
    PickOnVideoRelease(scanner, reporter, AltRelease(50, 60));
    EXPECT_TRUE(scanner.markerPage.FirstPointSelected);
    EXPECT_FALSE(scanner.markerPage.LineConnected);
    EXPECT_EQ(scanner.markerPage.PickX[0], 50);
    EXPECT_EQ(scanner.markerPage.PickY[0], 60);

    scanner.acquire.PlayerActive = true; // an open video file counts as a source
    // The first point (50, 60) is kept, so this release connects the line.
    PickOnVideoRelease(scanner, reporter, AltRelease(70, 80));
    EXPECT_TRUE(scanner.markerPage.LineConnected);
}

TEST_F(PickingFixture, AltRightReleaseCancelsButKeepsTheStatusOfItsPickingStep)
{
    // Runs once from an empty page and once after a line is connected, resetting the page each
    // time.
    for (int connected = 0; connected < 2; ++connected) {
        SCOPED_TRACE(connected ? "from a connected line" : "from nothing");
        scanner.markerPage = MarkerPage{};
        if (connected) {
            PickOnVideoRelease(scanner, reporter, AltRelease(1, 2));
            PickOnVideoRelease(scanner, reporter, AltRelease(3, 4));
        }
        // A right Alt-release is still handled as a pick, so the status shows the step it took. It
        // then clears both flags and leaves both picks at its position.
        PickOnVideoRelease(scanner, reporter, AltRelease(40, 41, MouseButton::Right));
        EXPECT_FALSE(scanner.markerPage.FirstPointSelected);
        EXPECT_FALSE(scanner.markerPage.LineConnected);
        EXPECT_EQ(scanner.markerPage.PickX[0], 40);
        EXPECT_EQ(scanner.markerPage.PickX[1], 40);
        EXPECT_EQ(scanner.markerPage.PickY[0], 41);
        EXPECT_EQ(scanner.markerPage.PickY[1], 41);
        EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus),
                  connected ? "Line Connected. Press Corrosponding Marker Button to Accept"
                            : "First Point Selected. Select Next Point Position to Connect Line");
        // After a cancel there is no connected line, so no marker can be set.
        EXPECT_FALSE(SetMarker(scanner, reporter, 0));
    }
}

TEST_F(PickingFixture, AZEditThatIsNotANumberRefusesTheMarkerAndKeepsTheLine)
{
    // A good record is stored first, so a refused attempt can be seen to leave it whole.
    ASSERT_TRUE(Mark(1, 1, 1, 2, 2, "3", "4"));
    // The message numbers the marker from 1 (index 1 is "2") and names the first bad edit; when
    // both are bad, as in ".", ".", A is reported.
    const struct {
        const char* za;
        const char* zb;
        const char* message;
    } cases[] = {
        {"-", "1", "Z 2A Is Not a Number"},
        {"1", "", "Z 2B Is Not a Number"},
        {"5-", "1", "Z 2A Is Not a Number"},
        {".", ".", "Z 2A Is Not a Number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.za) + " / " + c.zb);
        // Cleared so that exactly one message can be attributed to this attempt.
        reporter.messages.clear();
        // A refused marker must not advance the page revision.
        const uint64_t page = scanner.revisions.page;
        // Mark picks a new line at (100, 110) to (120, 130), which stays connected after the
        // refusal.
        EXPECT_FALSE(Mark(1, 100, 110, 120, 130, c.za, c.zb));
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(reporter.messages[0].text, c.message);
        // The old record stays whole and the picked line still waits for a button.
        const TMarkerLine& m = scanner.markers.MarkerLines[1];
        EXPECT_EQ(m.XA, 1);
        EXPECT_EQ(m.ZA, 3);
        EXPECT_EQ(m.ZB, 4);
        EXPECT_TRUE(scanner.markerPage.LineConnected);
        EXPECT_EQ(scanner.revisions.page, page);
    }
    // Mending the edit lets the same line through.
    scanner.markers.ZEditTexts[2] = ".5";
    scanner.markers.ZEditTexts[3] = "5.";
    EXPECT_TRUE(SetMarker(scanner, reporter, 1));
    EXPECT_EQ(scanner.markers.MarkerLines[1].XA, 100);
    EXPECT_EQ(scanner.markers.MarkerLines[1].ZA, 0.5);
    EXPECT_EQ(scanner.markers.MarkerLines[1].ZB, 5.0);
}

TEST_F(PickingFixture, TheThirdMarkerWritesTheDefaultFile)
{
    TempFolder folder;
    scanner.acquire.DataFolder = folder.Path() + "/";
    // Direction 1 is the horizontal sweep, captioned Top, Middle and Bottom.
    ChangeSweepDirection(scanner, 1);
    ASSERT_TRUE(Mark(0, 0, 100, 640, 100, "10", "10"));
    ASSERT_TRUE(Mark(2, 0, 400, 640, 400, "30", "30"));
    const auto file = DefaultMarkerFilePath(folder.path());
    // Two markers are not enough; the file is written only when all three are set.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(scanner.markers.ButtonCaptions[0], "Marker Top Set");
    ASSERT_TRUE(Mark(1, 0, 250, 640, 250, "20", "20"));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), "Marker Middle Set");
    EXPECT_EQ(scanner.markers.ButtonCaptions,
              (std::array<std::string, 3>{"Marker Top Set", "Marker Middle Set", "Marker Bottom Set"}));

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The file holds exactly the text MarkerFileText produces for the horizontal sweep and the
    // current markers.
    EXPECT_EQ(text.str(), MarkerFileText(kSweepHorizontal, scanner.markers));
    EXPECT_EQ(text.str().substr(0, 8), "1 2 1 1 ");

    // Replacing a marker keeps the set complete and writes the file again.
    ASSERT_TRUE(Mark(1, 0, 260, 640, 260, "21", "21"));
    std::ifstream again(file, std::ios::binary);
    std::stringstream text2;
    text2 << again.rdbuf();
    EXPECT_EQ(text2.str(), MarkerFileText(kSweepHorizontal, scanner.markers));
    EXPECT_NE(text2.str(), text.str());
}

TEST_F(PickingFixture, UsingCalibratorDepthsFollowTheSweepDirection)
{
    // With no markers set, the edits keep their default "0".
    ApplyCalibrator(scanner, reporter); // nothing set yet: nothing happens
    EXPECT_EQ(scanner.markers.ZEditTexts[2], "0");

    ASSERT_TRUE(Mark(0, 100, 30, 100, 400, "5", "6"));
    ASSERT_TRUE(Mark(1, 300, 40, 300, 400, "5", "6"));
    ASSERT_TRUE(Mark(2, 500, 91, 500, 400, "5", "6"));
    // In the vertical sweep the calibrator reads x: the middle line gets (500 - 100) / 2 = 200 and
    // the outer two get 0.
    ApplyCalibrator(scanner, reporter);
    const auto& lines = scanner.markers.MarkerLines;
    EXPECT_EQ(lines[1].ZA, 200);
    EXPECT_EQ(lines[1].ZB, 200);
    for (size_t i : {0u, 2u}) {
        EXPECT_EQ(lines[i].ZA, 0);
        EXPECT_EQ(lines[i].ZB, 0);
    }
    // The edits are rewritten from the computed depths, so the text matches the records.
    EXPECT_EQ(scanner.markers.ZEditTexts, (std::array<std::string, 6>{"0", "0", "200", "200", "0", "0"}));

    // A new direction keeps the records and captions the buttons afresh; the calibrator now
    // reads y: (91 - 30) / 2.
    ChangeSweepDirection(scanner, 1);
    EXPECT_EQ(scanner.acquire.SweepDirection, kSweepHorizontal);
    EXPECT_EQ(scanner.markers.ButtonCaptions,
              (std::array<std::string, 3>{"Marker Top", "Marker Middle", "Marker Bottom"}));
    // The records survive the direction change, so the set stays complete even though the captions
    // lose " Set".
    EXPECT_TRUE(scanner.markers.AllSet());
    EXPECT_EQ(lines[0].XA, 100);
    ApplyCalibrator(scanner, reporter);
    EXPECT_EQ(lines[1].ZA, 30.5);
    // The depth is formatted as "30.5" with no trailing zeros.
    EXPECT_EQ(scanner.markers.ZEditTexts[2], "30.5");
    EXPECT_EQ(scanner.markers.ZEditTexts[3], "30.5");
}

TEST_F(PickingFixture, ConfigurePageHint)
{
    // With live video, entering the configure page shows the picking hint.
    SelectMainPage(scanner, reporter, kConfigurePage);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Alt Key + Left Click to Select First Point");
    // Any other page writes a single space to the status field.
    SelectMainPage(scanner, reporter, 6);
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), " ");
    scanner.video.VideoLive = false;
    const size_t shown = reporter.status.size();
    SelectMainPage(scanner, reporter, kConfigurePage);
    // Without live video, entering the configure page writes no status at all.
    EXPECT_EQ(reporter.status.size(), shown);
}

// Digits and backspace are accepted; a point only if the text has none; a minus only at caret 0
// and only if none is present. Every other key beeps.
TEST(ZEditRules, KeyFilter)
{
    const struct {
        const char* text;
        size_t caret;
        char key;
        ZKeyVerdict verdict;
    } cases[] = {
        {"", 0, '7', ZKeyVerdict::Accept},   {"12", 1, '\b', ZKeyVerdict::Accept},
        {"1.5", 3, '.', ZKeyVerdict::Beep},  {"15", 1, '.', ZKeyVerdict::Accept},
        {"15", 0, '-', ZKeyVerdict::Accept}, {"15", 1, '-', ZKeyVerdict::Beep},
        {"-15", 0, '-', ZKeyVerdict::Beep},  {"1", 1, ',', ZKeyVerdict::Beep},
        {"1", 1, 'e', ZKeyVerdict::Beep},    {"1", 1, ' ', ZKeyVerdict::Beep},
        {"1", 1, '+', ZKeyVerdict::Beep},    {"1", 1, '\x16', ZKeyVerdict::Beep}, // Ctrl+V
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterZKey(c.text, c.caret, c.key), c.verdict) << c.text << " + " << c.key;
    // Nothing reaches the edit through its context menu: a right press empties the clipboard.
    EXPECT_TRUE(ZEditPressClearsClipboard(MouseButton::Right));
    EXPECT_FALSE(ZEditPressClearsClipboard(MouseButton::Left));
}

TEST(ZEditRules, TypingAndParsing)
{
    Scanner scanner;
    // Typing 1.5.2 into an emptied edit: the second point beeps and is discarded.
    scanner.markers.ZEditTexts[0] = "";
    std::vector<ZKeyVerdict> verdicts;
    size_t caret = 0;
    for (char key : std::string("1.5.2")) {
        // Arguments are edit index, caret, selection length and key; the caret is moved to the end
        // after each accepted or refused key.
        verdicts.push_back(TypeIntoZEdit(scanner, 0, caret, 0, key));
        caret = scanner.markers.ZEditTexts[0].size();
    }
    EXPECT_EQ(scanner.markers.ZEditTexts[0], "1.52");
    EXPECT_EQ(verdicts[3], ZKeyVerdict::Beep);
    // A selection is replaced; backspace deletes before the caret.
    EXPECT_EQ(TypeIntoZEdit(scanner, 0, 0, 2, '9'), ZKeyVerdict::Accept);
    EXPECT_EQ(scanner.markers.ZEditTexts[0], "952");
    // Backspace at caret 1 removes the '9' before it.
    EXPECT_EQ(TypeIntoZEdit(scanner, 0, 1, 0, '\b'), ZKeyVerdict::Accept);
    EXPECT_EQ(scanner.markers.ZEditTexts[0], "52");
    // Edit index 6 is past the six edits, so the key is refused.
    EXPECT_EQ(TypeIntoZEdit(scanner, 6, 0, 0, '1'), ZKeyVerdict::Beep);

    // TypeZText feeds the whole string through the key filter and returns nullopt if any key is
    // refused.
    EXPECT_EQ(TypeZText("-12.5"), "-12.5");
    EXPECT_EQ(TypeZText("1e5"), std::nullopt);
    EXPECT_EQ(TypeZText("1-"), std::nullopt);

    // Parsing is stricter than typing: a digit is required, and exponents, inf/nan, leading spaces
    // and a plus sign are rejected.
    EXPECT_EQ(ParseZText("-12.5"), -12.5);
    EXPECT_EQ(ParseZText("0"), 0.0);
    EXPECT_EQ(ParseZText("-.5"), -0.5);
    for (const char* bad : {"", "-", ".", "-.", "1-2", "1.2.3", "1e5", "inf", "nan", " 1", "+1"})
        EXPECT_EQ(ParseZText(bad), std::nullopt) << bad;
}

TEST(EnterMarkerLines, SetsTheThreeMarkersAsThePageWould)
{
    Scanner scanner;
    RecordingReporter reporter;
    std::string error;
    const std::array<MarkerLineEntry, 3> lines{
        {{10, 5, 10, 200, "0", "0.5"}, {50, 5, 50, 200, "-7", "-7"}, {90, 5, 90, 200, "0", "0"}}};
    // Direction 0 sets the vertical sweep, as the page would.
    ASSERT_TRUE(EnterMarkerLines(scanner, reporter, 0, lines, false, error)) << error;
    EXPECT_EQ(scanner.acquire.SweepDirection, kSweepVertical);
    EXPECT_EQ(scanner.markers.MarkerLines[0].ZB, 0.5);
    EXPECT_EQ(scanner.markers.MarkerLines[1].ZA, -7);
    EXPECT_TRUE(scanner.markers.AllSet());

    Scanner calibrated;
    // With calibration the middle depth becomes (90 - 10) / 2 = 40, replacing the typed -7.
    ASSERT_TRUE(EnterMarkerLines(calibrated, reporter, 0, lines, true, error));
    EXPECT_EQ(calibrated.markers.MarkerLines[1].ZA, 40);

    auto bad = lines;
    // "1.5.2" fails the key filter, so the error quotes the refused text.
    bad[2].ZB = "1.5.2";
    Scanner refused;
    EXPECT_FALSE(EnterMarkerLines(refused, reporter, 0, bad, false, error));
    EXPECT_NE(error.find("Z 3B refuses \"1.5.2\""), std::string::npos) << error;
    // "-" passes the key filter but not the parser, giving the same message as the page.
    bad[2].ZB = "-";
    EXPECT_FALSE(EnterMarkerLines(refused, reporter, 0, bad, false, error));
    EXPECT_EQ(error, "Z 3B Is Not a Number");
    // A refused entry leaves the third marker unset.
    EXPECT_FALSE(refused.markers.MarkerRightSet);
}

} // namespace
} // namespace orvan
