// The unit of a scan's points in its file: a calibrated scan (millimetres) is written as version
// 2 with its unit and camera on the line after line 1; every other scan stays version 1, byte for
// byte as before.
#include <cmath>
#include <gtest/gtest.h>

#include "ScanFixtures.h"
#include "scan/ModelFile.h"
#include "session/ScanFileCommands.h"
#include "support/RecordingReporter.h"

namespace orvan {
namespace {

using testing::Lines;
using testing::MakeScanner;

constexpr PointCalibration kCamera{640, 480, 554.25177665473655, 555.5, 323.25, 237.125, -0.121, 0.0713,
                                   0.00083, -0.0005, -0.0408};

TEST(ScanFileUnit, ACalibratedScanKeepsItsUnitAndCameraAndTheRestAsVersionOne)
{
    Scanner pixels = MakeScanner(5, 4);
    Scanner millimetres = MakeScanner(5, 4);
    millimetres.file.PointUnit = kPointUnitMillimetres;
    millimetres.file.Calibration = kCamera;
    const std::string v1 = FormatScanFile(pixels);
    const std::string v2 = FormatScanFile(millimetres);
    ASSERT_EQ(v1[0], '1');
    ASSERT_EQ(v2[0], '2');
    // Version 2 is version 1 with the unit line after line 1.
    std::vector<std::string> lines = Lines(v2);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[1].substr(0, 2), "1 ");
    std::string back = lines[0].substr(1) + "\r\n";
    for (size_t i = 2; i < lines.size(); ++i)
        back += lines[i] + "\r\n";
    EXPECT_EQ("1" + back, v1);

    Scanner loaded = MakeScanner(2, 2);
    testing::RecordingReporter reporter;
    ASSERT_TRUE(LoadScanText(loaded, v2, reporter));
    EXPECT_EQ(loaded.file.PointUnit, kPointUnitMillimetres);
    // Written with the file's 15 significant digits.
    for (size_t i = 0; i < kCamera.size(); ++i)
        EXPECT_NEAR(loaded.file.Calibration[i], kCamera[i], 1e-14 * std::fabs(kCamera[i])) << i;
    EXPECT_EQ(FormatScanFile(loaded), v2);

    // A version 1 file read after it is in pixels again.
    ASSERT_TRUE(LoadScanText(loaded, v1, reporter));
    EXPECT_EQ(loaded.file.PointUnit, kPointUnitPixels);
    EXPECT_EQ(FormatScanFile(loaded), v1);
}

TEST(ScanFileUnit, AnUnknownUnitIsADamagedFile)
{
    Scanner s = MakeScanner(5, 4);
    s.file.PointUnit = kPointUnitMillimetres;
    std::string text = FormatScanFile(s);
    const size_t unitLine = text.find("\r\n") + 2;
    text[unitLine] = '7';
    Scanner target = MakeScanner(3, 3);
    testing::RecordingReporter reporter;
    EXPECT_FALSE(LoadScanText(target, text, reporter));
    EXPECT_EQ(target.scan.FrameWidth, 3);
    EXPECT_EQ(reporter.MessageTexts(), std::vector<std::string>{"Opening of OSC file Failed"});
}

} // namespace
} // namespace orvan
