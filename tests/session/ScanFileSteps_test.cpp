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

// Mend: "myscan" was refused as having neither extension; and the status kept "OSC File Save
// Progress Progress " after the save.
TEST_F(ScanFileSteps, ANameWithoutExtensionIsSavedAsAScanFile)
{
    EXPECT_TRUE(SaveScanPath(scanner, folder.File("myscan"), reporter));
    EXPECT_TRUE(std::filesystem::exists(folder.File("myscan.osc")));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), "Saved OSC File to: " + folder.File("myscan.osc"));
    EXPECT_EQ(reporter.LastStatus(StatusField::AppMessage), kSaveCompleted);
    for (const auto& step : reporter.progress)
        EXPECT_EQ(step.message.find("Progress Progress"), std::string::npos) << step.message;
    EXPECT_TRUE(reporter.messages.empty());

    const std::pair<const char*, const char*> names[] = {
        {"a", "a.osc"}, {"a.omd", "a.omd"}, {"a.Omd", "a.Omd"}, {"dir.d/a", "dir.d/a.osc"}, {"dir/", "dir/"}};
    for (const auto& [typed, saved] : names)
        EXPECT_EQ(WithSaveExtension(typed), saved) << typed;
    EXPECT_EQ(WithSaveExtension("a", ".omd"), "a.omd");
}

// Mend: nothing said that an export had finished; the surface rebuilt afterwards covered the
// writer's completion text.
TEST_F(ScanFileSteps, AFinishedExportSaysSoAndAFailedOneDoesNot)
{
    testing::FillSyntheticGrid(scanner.scan);
    const std::pair<const char*, const char*> cases[] = {
        {"mesh.ply", "PLY File Export Completed: "}, {"mesh.obj", "OBJ File Export Completed: "},
        {"mesh.stl", "STL File Export Completed: "},
        {"points.xyz", "XYZ RGB Export Completed: "}, {"model.omd", "Save Completed: "}};
    for (const auto& [name, text] : cases) {
        ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
        ASSERT_EQ(ExportScanPath(scanner, folder.File(name), env, reporter), ExportOutcome::Finished);
        EXPECT_EQ(reporter.LastStatus(StatusField::AppStatus), text + folder.File(name)) << name;
    }
    reporter.status.clear();
    ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
    ExportScanPath(scanner, folder.File("no such folder/mesh.ply"), env, reporter);
    for (const auto& [field, text] : reporter.status)
        EXPECT_EQ(text.find("Completed:"), std::string::npos) << text;
}

// Figure: the window drew its 3D view between every two progress steps of an export and waited
// more than a second after it; an export there took twenty times the command line's time.
TEST_F(ScanFileSteps, AnExportHidesTheViewAndDoesNotWait)
{
    struct ViewWatch : RecordingReporter {
        const Scanner* scanner = nullptr;
        bool drawn = false;
        void ReportProgress(const std::string& title, const std::string& message, int percent) override
        {
            drawn = drawn || scanner->display.ModelViewVisible;
            RecordingReporter::ReportProgress(title, message, percent);
        }
    } watch;
    watch.scanner = &scanner;
    testing::FillSyntheticGrid(scanner.scan);
    ExportEnvironment env = ExportEnvironmentFor(scanner, watch);
    ASSERT_EQ(ExportScanPath(scanner, folder.File("mesh.obj"), env, watch), ExportOutcome::Finished);
    ASSERT_FALSE(watch.progress.empty());
    EXPECT_FALSE(watch.drawn);
    EXPECT_TRUE(watch.pauses.empty());
    EXPECT_TRUE(scanner.display.ModelViewVisible);
    EXPECT_TRUE(scanner.view.ViewDirty);
}

// Mend: "Undo" stayed enabled from the file before and blanked the one just opened.
TEST_F(ScanFileSteps, OpeningAFileTurnsUndoOff)
{
    const std::string path = folder.File("scan.osc");
    ASSERT_TRUE(SaveScanPath(scanner, path, reporter));
    scanner.surfaceEdit.UndoEnabled = true;
    scanner.patchUndo.width = 16;
    ASSERT_TRUE(OpenScanPath(scanner, path, reporter));
    EXPECT_FALSE(scanner.surfaceEdit.UndoEnabled);
    EXPECT_EQ(scanner.patchUndo.width, 0);
    // A failed open leaves the model, and its undo, as they were.
    scanner.surfaceEdit.UndoEnabled = true;
    EXPECT_FALSE(OpenScanPath(scanner, folder.File("missing.osc"), reporter));
    EXPECT_TRUE(scanner.surfaceEdit.UndoEnabled);
}

} // namespace
} // namespace orvan
