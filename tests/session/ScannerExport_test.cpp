#include "session/ScannerExport.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace orvan
