/*
 * Checks the general settings text. FormatGeneralSettings writes forty lines, or forty-two when
 * the line finder is not at its default. SaveGeneralSettings and LoadGeneralSettings carry those
 * lines through a file, and ReadGeneralSettingsText parses text held in memory. Changed builds a
 * scanner whose stored values differ from the defaults, and ExpectSameSettings compares two
 * scanners field by field, so a round trip shows that each value survives. Missing, damaged and
 * unwritable files are checked for their message box, for their reason in the status line and for
 * leaving the scanner as it was. The shipped settings file must equal the formatted defaults.
 */
#include "session/SettingsCommands.h"

#include <gtest/gtest.h>

#include "support/RecordingReporter.h"
#include "ScanFixtures.h"

namespace orvan {
namespace {

using testing::Lines;
using testing::ReadBytes;
using testing::RecordingReporter;
using testing::TempFolder;
using testing::WriteBytes;

// Every value the file carries set away from its default.
Scanner Changed()
{
    Scanner s;
    // Starts from the defaults, so any field not set below still holds a known value.
    SetDefaultGeneralSettings(s);
    for (size_t e = 0; e < s.colors.entries.size(); ++e) {
        ColorEntity& c = s.colors.entries[e];
        // Thirds need all fifteen written digits to come back within the tolerance of
        // ExpectSameSettings. Adding 0.1 x e makes each entry differ from the next; entry 2, for
        // example, gets a red of about 0.5333.
        c.Red = 0.1 * static_cast<double>(e) + 1.0 / 3.0;
        c.Green = 2.0 / 3.0 - 0.01 * static_cast<double>(e);
        // Blue stays tiny but nonzero, so its relative tolerance is not zero and a lost exponent
        // would show.
        c.Blue = 1e-9 * static_cast<double>(e + 1);
        c.Alpha = 0.5;
        c.Value5 = -1.25;
        c.Value6 = 123456.789;
    }
    // Only the first seven values of a preset reach the file, as the expected text of lines[9]
    // shows, and ExpectSameSettings compares only those seven.
    s.settings.VideoPresets[0] = {1, -1, 1, -1, 1, -255, 127, 5, 6};
    s.settings.VideoPresets[1] = {-1, 1, -1, 1, -1, 200, -100, 7, 8};
    s.settings.LanguageChoice = 3;
    s.view = {5, 3, 1, 2};
    SetScanAngleBand(s.acquire, kBandNarrow);
    s.acquire.ScanMode = kScanModeMain;
    s.acquire.SweepDirection = kSweepHorizontal;
    s.settings.SoundsMuted = true;
    s.settings.UseDefaultSound = false;
    // Direction1 is false here, so its line must read 2, not 0 (lines[31] below). The -4711 lands
    // on lines[37].
    s.settings.Motion = {2, 3, false, 256, 999, 2, 1000, 1, -4711};
    s.settings.FrameGrabInterval = 7;
    // 3.1e-200 needs a three-digit exponent, which fits the four-digit exponent field seen in
    // lines[24]. The halves 25.5 and -28.25 must come back exactly.
    s.settings.Spares = {23, 25.5, 26, 27, -28.25, 29, 30, 3.1e-200, 39};
    return s;
}

void ExpectSameSettings(const Scanner& a, const Scanner& b)
{
    // Each colour value may differ by 1e-14 of its own size, which covers rounding to fifteen
    // significant digits. A value of 0, as in the defaults, must match exactly.
    for (size_t e = 0; e < a.colors.entries.size(); ++e) {
        const ColorEntity& x = a.colors.entries[e];
        const ColorEntity& y = b.colors.entries[e];
        for (auto [p, q] : {std::pair{x.Red, y.Red}, {x.Green, y.Green}, {x.Blue, y.Blue}, {x.Alpha, y.Alpha},
                            {x.Value5, y.Value5}, {x.Value6, y.Value6}})
            EXPECT_NEAR(q, p, std::fabs(p) * 1e-14) << "entry " << e;
    }
    for (size_t i = 0; i < 2; ++i) {
        const VideoPreset& p = a.settings.VideoPresets[i];
        const VideoPreset& q = b.settings.VideoPresets[i];
        EXPECT_EQ(std::tie(p.FlipHorz, p.FlipVert, p.Invert, p.BW, p.Histogram, p.Brightness, p.Contrast),
                  std::tie(q.FlipHorz, q.FlipVert, q.Invert, q.BW, q.Histogram, q.Brightness, q.Contrast));
    }
    EXPECT_EQ(b.settings.LanguageChoice, a.settings.LanguageChoice);
    EXPECT_EQ(std::tie(b.view.PointSize, b.view.RenderMode, b.view.OutputMode, b.view.BackgroundMode),
              std::tie(a.view.PointSize, a.view.RenderMode, a.view.OutputMode, a.view.BackgroundMode));
    EXPECT_EQ(b.acquire.ScanAngleBand, a.acquire.ScanAngleBand);
    EXPECT_EQ(b.acquire.BandUpperLimit, a.acquire.BandUpperLimit);
    EXPECT_EQ(b.acquire.ScanMode, a.acquire.ScanMode);
    EXPECT_EQ(b.acquire.SweepDirection, a.acquire.SweepDirection);
    EXPECT_EQ(b.settings.SoundsMuted, a.settings.SoundsMuted);
    EXPECT_EQ(b.settings.UseDefaultSound, a.settings.UseDefaultSound);
    const StoredMotionSettings& m = a.settings.Motion;
    const StoredMotionSettings& n = b.settings.Motion;
    EXPECT_EQ(std::tie(m.MotorNumber, m.MotorSelect, m.Direction1, m.TrainSize, m.StepDelayMs, m.InterfaceKind,
                       m.SettleTimeMs, m.ControlMode, m.PositionMark),
              std::tie(n.MotorNumber, n.MotorSelect, n.Direction1, n.TrainSize, n.StepDelayMs, n.InterfaceKind,
                       n.SettleTimeMs, n.ControlMode, n.PositionMark));
    EXPECT_EQ(b.settings.FrameGrabInterval, a.settings.FrameGrabInterval);
    const GeneralSettingsSpares& s = a.settings.Spares;
    const GeneralSettingsSpares& t = b.settings.Spares;
    EXPECT_EQ(std::tie(s.Line23, s.Line26, s.Line27, s.Line29, s.Line30, s.Line39),
              std::tie(t.Line23, t.Line26, t.Line27, t.Line29, t.Line30, t.Line39));
    EXPECT_EQ(t.Line25, s.Line25);
    EXPECT_EQ(t.Line28, s.Line28);
    // 1e-214 is about 3e-15 of the 3.1e-200 set by Changed, a relative bound like the one used for
    // the colours.
    EXPECT_NEAR(t.Line31, s.Line31, 1e-214);
}

TEST(GeneralSettings, WritesFortyLinesAndReadsThemBack)
{
    TempFolder dir;
    const Scanner a = Changed();
    // Lines splits the text into lines without their endings, and the indexes below are 0-based:
    // lines[15] is the file's 16th line.
    const std::vector<std::string> lines = Lines(FormatGeneralSettings(a));
    ASSERT_EQ(lines.size(), 40u);
    // Entry 0 has red 1/3 and green 2/3, each written with fifteen significant digits and a
    // four-digit exponent in fixed-width fields.
    EXPECT_EQ(lines[0].substr(0, 47), " 3.33333333333333E-0001  6.66666666666667E-0001"); // Points red, green
    EXPECT_EQ(lines[9], "1 -1 1 -1 1 -255 127");
    EXPECT_EQ(lines[12], "1");  // output mode
    EXPECT_EQ(lines[15], "3");  // angle band
    EXPECT_EQ(lines[18], "1");  // muted
    EXPECT_EQ(lines[20], "2");  // default sound: false
    // The spare value 25.5, written in the same E-format as the colours.
    EXPECT_EQ(lines[24], " 2.55000000000000E+0001");
    EXPECT_EQ(lines[31], "2");  // direction 2
    EXPECT_EQ(lines[37], "-4711");
    EXPECT_EQ(lines[39], "7");

    RecordingReporter rep;
    const std::string path = dir.File("gsf");
    // The save and the load share one reporter, so the later check that it holds no messages
    // covers both.
    ASSERT_TRUE(SaveGeneralSettings(a, path, rep));
    Scanner b;
    // Loading into defaults rather than into Changed makes any field that the load fails to set
    // show up as a difference.
    SetDefaultGeneralSettings(b);
    ASSERT_TRUE(LoadGeneralSettings(b, path, rep));
    ExpectSameSettings(a, b);
    EXPECT_TRUE(rep.messages.empty());
    EXPECT_EQ(GeneralSettingsPath("data/"), "data/settings/gsf");
    // Written again, the file is the same.
    EXPECT_EQ(FormatGeneralSettings(b), ReadBytes(path));
}

TEST(GeneralSettings, FlagsAreTrueOnlyForOne)
{
    // In Changed, SoundsMuted starts true while UseDefaultSound and Direction1 start false, so
    // each value read must overwrite a flag whichever way it starts.
    Scanner a = Changed();
    a.settings.SoundsMuted = true;
    std::vector<std::string> lines = Lines(FormatGeneralSettings(a));
    // Only "1" may read as true; "0", "3" and "-1" each read as false. The writer uses 2 for
    // false, as lines[20] and lines[31] showed.
    for (const char* value : {"0", "3", "-1", "1"}) {
        lines[18] = value;
        lines[20] = value;
        lines[31] = value;
        std::string text;
        for (const auto& l : lines)
            text += l + "\n"; // line feeds only
        Scanner b = Changed();
        RecordingReporter rep;
        ASSERT_TRUE(ReadGeneralSettingsText(b, text, rep));
        const bool expected = std::string(value) == "1";
        EXPECT_EQ(b.settings.SoundsMuted, expected) << value;
        EXPECT_EQ(b.settings.UseDefaultSound, expected) << value;
        EXPECT_EQ(b.settings.Motion.Direction1, expected) << value;
    }
}

TEST(GeneralSettings, MissingDamagedAndUnwritableFiles)
{
    TempFolder dir;
    Scanner s = Changed();
    RecordingReporter missing;
    // With no file the load fails, reports once, and leaves every Changed value in place.
    EXPECT_FALSE(LoadGeneralSettings(s, dir.File("gsf"), missing));
    EXPECT_EQ(missing.MessageTexts(), std::vector<std::string>{"Could Not Load General Settings File"});
    ExpectSameSettings(Changed(), s);

    // A damaged file changes nothing: a value that does not read, or a real that is not a
    // finite number, on any line.
    struct Damage {
        size_t line; // 0-based
        std::string value;
        const char* reason;
    };
    // Each damage replaces one line of Changed's text. The cases are: a value with trailing junk,
    // a blank last line, NaN or -inf among the colour values, upper-case NAN, and 1e400. That last
    // one overflows a double, so it does not read as a number at all.
    const Damage damages[] = {
        {16, "2x", "line 17: expected the scan mode, found \"2x\""},
        {39, "", "expected the frame grab interval, found the end of the file"},
        {0, "nan 1 1 1 1 1", "line 1: a colour value is not a finite number"},
        {8, "1 1 1 1 1 -inf", "line 9: a colour value is not a finite number"},
        {24, "NAN", "line 25: a number is not a finite number"},
        {30, "1e400", "line 31: expected a number, found \"1e400\""},
    };
    for (const Damage& damage : damages) {
        std::vector<std::string> lines = Lines(FormatGeneralSettings(Changed()));
        lines[damage.line] = damage.value;
        std::string text;
        for (const auto& l : lines)
            text += l + "\r"; // carriage returns only
        Scanner d;
        // d starts at the defaults and must still equal them after the failed read, even when the
        // damage sits on the last line: a read that fails part way changes nothing.
        SetDefaultGeneralSettings(d);
        RecordingReporter damaged;
        EXPECT_FALSE(ReadGeneralSettingsText(d, text, damaged)) << damage.reason;
        EXPECT_EQ(damaged.MessageTexts(), std::vector<std::string>{"Could Not Load General Settings File"});
        // The reason must appear in the AppMessage status, which the test prints when the check
        // fails.
        EXPECT_NE(damaged.LastStatus(StatusField::AppMessage).find(damage.reason), std::string::npos)
            << damaged.LastStatus(StatusField::AppMessage);
        Scanner defaults;
        SetDefaultGeneralSettings(defaults);
        ExpectSameSettings(defaults, d);
    }

    for (const std::string& bad : {std::string(), std::string("0.5")}) {
        Scanner e;
        RecordingReporter rep;
        EXPECT_FALSE(ReadGeneralSettingsText(e, bad, rep));
        EXPECT_NE(rep.LastStatus(StatusField::AppMessage).find("line 1: expected a colour value"), std::string::npos);
    }

    // A save that cannot be written says so and leaves no file behind.
    const std::string path = dir.File("gsf");
    // A gsf file exists before the failed save. The check below then shows that the save into a
    // missing folder created no folder and no partial file beside it.
    WriteBytes(path, "old");
    RecordingReporter unwritable;
    EXPECT_FALSE(SaveGeneralSettings(s, dir.File("none/gsf"), unwritable));
    EXPECT_EQ(unwritable.MessageTexts(), std::vector<std::string>{"Could Not Save General Settings File"});
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"gsf"});
}

TEST(GeneralSettings, TheLineFinderTakesTwoLinesAfterTheFortyOnlyWhenNotTheDefault)
{
    // Changed leaves the line finder and the laser colour at their defaults, so this text has only
    // the forty lines.
    const Scanner defaults = Changed();
    const std::string forty = FormatGeneralSettings(defaults);
    ASSERT_EQ(Lines(forty).size(), 40u);

    Scanner a = Changed();
    a.acquire.LineFinder = kFinderLaserMinusTexture;
    a.acquire.LaserColour = kLaserGreen;
    const std::string text = FormatGeneralSettings(a);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 42u);
    EXPECT_EQ(text.substr(0, forty.size()), forty); // the forty lines keep their places
    // The finder and the colour each take one line after the forty.
    EXPECT_EQ(lines[40], "2");
    EXPECT_EQ(lines[41], "1");

    RecordingReporter rep;
    Scanner b = Changed();
    ASSERT_TRUE(ReadGeneralSettingsText(b, text, rep));
    ExpectSameSettings(a, b);
    EXPECT_EQ(b.acquire.LineFinder, kFinderLaserMinusTexture);
    EXPECT_EQ(b.acquire.LaserColour, kLaserGreen);

    // A file of forty lines (every older file) reads as "Brightness" and red, whatever was set.
    ASSERT_TRUE(ReadGeneralSettingsText(b, forty, rep));
    EXPECT_EQ(b.acquire.LineFinder, kFinderBrightness);
    EXPECT_EQ(b.acquire.LaserColour, kLaserRed);

    // Only the finder given; values this program does not know read as the defaults; a value
    // that is no number damages the file like any other.
    const struct {
        const char* extra;
        bool reads;
        int32_t finder, colour;
    } cases[] = {
        {"1\r\n", true, kFinderLaserColour, kLaserRed},
        {"1\r\n2\r\n\r\n", true, kFinderLaserColour, kLaserBlue},
        {"9\r\n-1\r\n", true, kFinderBrightness, kLaserRed},
        {"laser\r\n", false, kFinderLaserColour, kLaserBlue},
    };
    // With only the finder given, the colour falls back to red. A blank line after both values is
    // accepted. 9 and -1 fall back to Brightness and red. "laser" fails the read and leaves finder
    // and colour as they were.
    for (const auto& c : cases) {
        Scanner d = Changed();
        // Each case starts from a finder and colour that differ from the defaults, so a result
        // equal to the defaults shows that the read set it.
        d.acquire.LineFinder = kFinderLaserColour;
        d.acquire.LaserColour = kLaserBlue;
        // rep is shared by every read here; only the return value and the two fields are checked.
        EXPECT_EQ(ReadGeneralSettingsText(d, forty + c.extra, rep), c.reads) << c.extra;
        EXPECT_EQ(d.acquire.LineFinder, c.finder) << c.extra;
        EXPECT_EQ(d.acquire.LaserColour, c.colour) << c.extra;
    }
}

TEST(GeneralSettings, ShippedFileHoldsTheFirstRunValues)
{
    Scanner defaults;
    SetDefaultGeneralSettings(defaults);
    // ORVAN_SOURCE_DIR names the source tree, so this reads the asset as shipped, which must equal
    // the formatted defaults byte for byte.
    const std::string shipped = ReadBytes(std::string(ORVAN_SOURCE_DIR) + "/assets/data/settings/gsf");
    EXPECT_EQ(shipped, FormatGeneralSettings(defaults));
    Scanner s = Changed();
    RecordingReporter rep;
    ASSERT_TRUE(ReadGeneralSettingsText(s, shipped, rep));
    ExpectSameSettings(defaults, s);
    // A first run scans vertically, and its band upper limit above zero lets it scan at all.
    EXPECT_EQ(s.acquire.SweepDirection, kSweepVertical);
    EXPECT_GT(s.acquire.BandUpperLimit, 0.0); // a first run can scan
}

} // namespace
} // namespace orvan
