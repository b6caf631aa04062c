#include "session/ScannerExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "export/ExportFixtures.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

// The ".omd" row holds the view's redraw while it saves and sets it again when done: the
// scanner's own request must end set, not stay as it was before the export.
TEST(ScannerExport, TheModelFileRowLeavesTheScannersRedrawRequestSet)
{
    testing::TempFolder folder;
    Scanner scanner;
    scanner.scan = testing::ScanWithTriangles(testing::TwoTriangles());
    scanner.view.ViewDirty = false;
    testing::RecordingReporter reporter;
    ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
    const uint64_t before = scanner.revisions.surface;
    EXPECT_EQ(ExportScannerScan(scanner, folder.File("m.omd"), env, reporter), ExportOutcome::Finished);
    EXPECT_TRUE(scanner.view.ViewDirty);
    EXPECT_GT(scanner.revisions.surface, before);
}

// A calibrated scan's points are millimetres: the formats that can name a unit name it, and a
// scan of the marker method (whose unit is the markers' own) names none.
TEST(ScannerExport, TheFormatsThatCanSayTheirUnitSayMillimetresForACalibratedScan)
{
    const struct {
        const char* name;
        const char* statement;
    } formats[] = {
        {"m.ply", "comment unit mm\n"},
        {"m.obj", "# unit mm\n"},
        {"m.dae", "<unit name=\"millimeter\" meter=\"0.001\"/>\n<up_axis>"},
        {"m.dxf", "HEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n"},
    };
    for (const bool calibrated : {true, false}) {
        testing::TempFolder folder;
        Scanner scanner;
        scanner.scan = testing::ScanWithTriangles(testing::TwoTriangles());
        scanner.file.PointUnit = calibrated ? kPointUnitMillimetres : kPointUnitPixels;
        testing::RecordingReporter reporter;
        ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(f.name) + (calibrated ? " calibrated" : " marker"));
            ASSERT_EQ(ExportScannerScan(scanner, folder.File(f.name), env, reporter), ExportOutcome::Finished);
            std::ifstream in(folder.File(f.name), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::string lines = text.str(); // the writers end lines with CR LF
            std::erase(lines, '\r');
            EXPECT_EQ(lines.find(f.statement) != std::string::npos, calibrated);
            const bool namesAUnit =
                lines.find("unit") != std::string::npos || lines.find("$INSUNITS") != std::string::npos;
            EXPECT_EQ(namesAUnit, calibrated);
        }
    }
}

} // namespace
} // namespace orvan
