#include <filesystem>

#include <gtest/gtest.h>

#include "export/ExportFixtures.h"
#include "session/ExportScanSteps.h"
#include "session/OpenScanSteps.h"
#include "session/SaveScanSteps.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

struct ScanFileSteps : ::testing::Test {
    testing::TempFolder folder;
    Scanner scanner;
    RecordingReporter reporter;
    void SetUp() override { ASSERT_TRUE(StartEmptyScan(scanner.scan, 16, 12)); }
};

TEST_F(ScanFileSteps, NothingToSaveWithoutAGrid)
{
    Scanner empty;
    EXPECT_FALSE(CanSaveScan(empty, reporter));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kNothingToSave);
    EXPECT_TRUE(CanSaveScan(scanner, reporter));
}

// Both all-lower and all-upper spellings save their kind and say so.
TEST_F(ScanFileSteps, SavedFilesAreReportedAsSaved)
{
    const std::pair<const char*, const char*> cases[] = {
        {"a.osc", "OSC"}, {"b.OSC", "OSC"}, {"c.omd", "OMD"}, {"d.OMD", "OMD"}};
    for (const auto& [name, kind] : cases) {
        const std::string path = folder.File(name);
        EXPECT_TRUE(SaveScanPath(scanner, path, reporter)) << name;
        EXPECT_TRUE(std::filesystem::exists(path)) << name;
        EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus),
                  std::string("Saved ") + kind + " File to: " + path)
            << name;
    }
    EXPECT_TRUE(scanner.view.ViewDirty);
}

// Mend: a mixed-case extension used to write nothing and still report "Saved OMD File to: ".
TEST_F(ScanFileSteps, AMixedCaseSaveSaysNothingWasSaved)
{
    const std::string path = folder.File("scan.Omd");
    EXPECT_FALSE(SaveScanPath(scanner, path, reporter));
    EXPECT_FALSE(std::filesystem::exists(path));
    const std::string status = reporter.LastStatus(StatusField::AppStatus);
    EXPECT_EQ(status.rfind("Not Saved: ", 0), 0u) << status;
    EXPECT_NE(status.find(".osc"), std::string::npos) << status;
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
    for (const auto& [field, text] : reporter.status)
        EXPECT_EQ(text.find("Saved OMD"), std::string::npos) << text;
}

// Mend: a mixed-case ".Omd" used to open as an empty scan; it is refused and the scan stays.
TEST_F(ScanFileSteps, AMixedCaseOpenIsRefusedAndTheScanStays)
{
    ASSERT_TRUE(SaveScanPath(scanner, folder.File("real.omd"), reporter));
    std::filesystem::copy_file(folder.File("real.omd"), folder.File("real.Omd"));
    scanner.scan.FrameWidth = 16;
    reporter.messages.clear();
    EXPECT_FALSE(OpenScanPath(scanner, folder.File("real.Omd"), reporter));
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].text, kOpenScanFailed);
    EXPECT_FALSE(scanner.file.ModelFileLoaded);
    EXPECT_EQ(scanner.video.controls.WindowCaption, kMainCaption);
    EXPECT_NE(reporter.LastStatus(StatusField::AppMessage).find("Not Opened"), std::string::npos);
}

TEST_F(ScanFileSteps, AnOpenedScanIsReadyWithTheFileInTheCaption)
{
    const std::string path = folder.File("scan.OSC");
    ASSERT_TRUE(SaveScanPath(scanner, path, reporter));
    Scanner other;
    other.video.ViewArrangement = 2;
    other.view.RenderMode = 1;
    EXPECT_TRUE(OpenScanPath(other, path, reporter));
    EXPECT_EQ(other.scan.FrameWidth, 16);
    EXPECT_TRUE(other.file.ModelFileLoaded);
    EXPECT_TRUE(other.acquire.GridReady);
    EXPECT_EQ(other.view.RenderMode, 2);
    EXPECT_EQ(other.video.ViewArrangement, 1);
    EXPECT_TRUE(other.video.controls.AdjustTabVisible);
    EXPECT_EQ(other.video.controls.PatchDistanceMax, 16);
    EXPECT_EQ(other.video.controls.WindowCaption, "ORVAN 3D Scanner, ALPHA Version  " + path);
}

// Mend: an extension the dispatcher does not know wrote nothing and said nothing.
TEST_F(ScanFileSteps, AnUnknownExportExtensionIsRefusedAloud)
{
    for (const char* name : {"model.OBJ", "model.txt", "model"}) {
        reporter.messages.clear();
        ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
        EXPECT_EQ(ExportScanPath(scanner, folder.File(name), env, reporter), ExportOutcome::Refused);
        ASSERT_EQ(reporter.messages.size(), 1u) << name;
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Warning);
        EXPECT_EQ(reporter.messages[0].text.rfind(kNoExportFormat, 0), 0u);
    }
    EXPECT_EQ(folder.Names().size(), 0u);
    ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
    EXPECT_EQ(ExportScanPath(scanner, folder.File("model.stl"), env, reporter), ExportOutcome::Finished);
    EXPECT_TRUE(std::filesystem::exists(folder.File("model.stl")));
}

} // namespace
} // namespace orvan
