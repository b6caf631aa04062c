// "Open Scan", "Save Scan", "Export Scan" and "Image Capture" from the window, with the dialogs
// answered by the test, and the three refused names that used to pass in silence.

#include <filesystem>
#include <utility>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ShellFixture.h"
#include "app/ViewPanel.h"
#include "app/files/FileCommands.h"
#include "app/pages/MainPage.h"
#include "app/shell/ProgressPanel.h"
#include "core/BmpImage.h"
#include "export/ExportFixtures.h"
#include "session/ExportScanSteps.h"
#include "session/UnsavedWork.h"

namespace orvan {
namespace {

using testing::ShellFixture;

struct FileCommandsTest : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        Start();
        ASSERT_TRUE(StartEmptyScan(scanner.scan, 32, 24));
        testing::FillSyntheticGrid(scanner.scan);
        scanner.acquire.GridReady = true;
    }
};

// The window goes on taking clicks while a file is written: a second file command meanwhile is
// refused with a word, not run inside the first (an Open would replace the scan mid-write).
TEST_F(FileCommandsTest, NoSecondFileCommandWhileOneRuns)
{
    const std::string other = folder.File("other.osc");
    bool opened = true;
    bool asked = false;
    boxes.onAsk = [&] {
        if (!std::exchange(asked, true))
            opened = form->Files().OpenScanPath(other);
    };
    dialogs.paths.push_back(folder.File("no such folder/scan.osc")); // the save fails with a box
    EXPECT_FALSE(form->Files().SaveScan());
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_FALSE(opened);
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), kFileJobRunning);
    EXPECT_EQ(scanner.scan.FrameWidth, 32); // the scan being saved is still there
}

TEST_F(FileCommandsTest, SaveModelOffersTheModelTypeFirstAndABareNameBecomesAModelFile)
{
    dialogs.paths.push_back(folder.File("bare"));
    ASSERT_TRUE(form->Files().SaveModel());
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Save Model");
    EXPECT_EQ(dialogs.asked[0].filter, "OMD (*.omd)|*.omd|OSC (*.osc)|*.osc|");
    EXPECT_EQ(dialogs.asked[0].typeExtension(2), std::optional<std::string_view>(".osc"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.File("bare.omd")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("bare.osc")));
}

TEST_F(FileCommandsTest, SaveAndOpenAScanThroughTheDialogs)
{
    const std::string path = folder.File("round trip.osc");
    dialogs.paths.push_back(path);
    QTest::mouseClick(form->Main()->SaveScan(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Save Scan");
    EXPECT_EQ(dialogs.asked[0].filter, "OSC (*.osc)|*.osc|OMD (*.omd)|*.omd|");
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(), "Saved OSC File to: " + path);
    EXPECT_TRUE(form->Progress()->isHidden());
    EXPECT_TRUE(form->Progress()->CancelButton()->isEnabled());

    ASSERT_TRUE(StartEmptyScan(scanner.scan, 8, 8));
    dialogs.paths.push_back(path);
    QTest::mouseClick(form->Main()->OpenScan(), Qt::LeftButton);
    EXPECT_EQ(dialogs.asked[1].title, "Open Scan");
    EXPECT_EQ(dialogs.asked[1].filter, "ORVAN 3D Files (osc,omd)|*.osc;*.omd");
    EXPECT_EQ(scanner.scan.FrameWidth, 32);
    EXPECT_EQ(form->windowTitle().toStdString(), "ORVAN 3D Scanner, ALPHA Version  " + path);
    EXPECT_TRUE(form->Pages()->isTabVisible(6));
    EXPECT_TRUE(boxes.shown.empty()) << boxes.Texts()[0];
}

// A cancelled dialog does nothing; without a grid there is no dialog at all.
TEST_F(FileCommandsTest, CancelledDialogsAndNothingToSave)
{
    EXPECT_FALSE(form->Files().SaveScan());
    EXPECT_FALSE(form->Files().OpenScan());
    EXPECT_FALSE(form->Files().ExportScan());
    EXPECT_EQ(dialogs.asked.size(), 3u);
    FreeScanGrid(scanner.scan);
    EXPECT_FALSE(form->Files().SaveScan());
    EXPECT_FALSE(form->Files().ExportScan());
    EXPECT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), "Nothing To Export");
}

// The three mends, as the window shows them.
TEST_F(FileCommandsTest, RefusedNamesAreSaid)
{
    dialogs.paths = {folder.File("scan.Omd"), folder.File("scan.Omd"), folder.File("mesh.OBJ")};
    EXPECT_FALSE(form->Files().SaveScan());
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString().rfind("Not Saved: ", 0), 0u);
    EXPECT_FALSE(form->Files().OpenScan());
    EXPECT_FALSE(form->Files().ExportScan());
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.shown[1].text, "Opening ORVAN 3D File Failed");
    EXPECT_EQ(boxes.shown[2].text.rfind(kNoExportFormat, 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(folder.File("scan.Omd")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("mesh.OBJ")));
}

TEST_F(FileCommandsTest, ExportWritesTheChosenFormat)
{
    const std::string path = folder.File("mesh.stl");
    dialogs.paths.push_back(path);
    QTest::mouseClick(form->Main()->ExportScan(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Export Model");
    EXPECT_EQ(dialogs.asked[0].defaultExtension, ".obj");
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    EXPECT_TRUE(form->Progress()->isHidden());
    EXPECT_TRUE(boxes.shown.empty());
    // Mend: nothing said that the export had finished.
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(), "STL File Export Completed: " + path);
}

// "Cancel" pressed while the export writes its triangles: the writer stops, the file keeps what
// was written, and the flag is down again afterwards.
TEST_F(FileCommandsTest, CancelStopsARunningExport)
{
    const std::string whole = folder.File("whole.stl");
    dialogs.paths.push_back(whole);
    ASSERT_TRUE(form->Files().ExportScan());
    const std::string part = folder.File("part.stl");
    dialogs.paths.push_back(part);
    QPushButton* cancel = form->Progress()->CancelButton();
    QObject::connect(form->Progress()->Bar(), &QProgressBar::valueChanged, cancel, [this, cancel](int value) {
        if (value > 10 &&
            form->StatusLabel(StatusField::AppMessage)->text().startsWith("STL Export Vertices"))
            cancel->click();
    });
    form->Files().ExportScan();
    EXPECT_LT(std::filesystem::file_size(part), std::filesystem::file_size(whole) / 2);
    EXPECT_FALSE(reporter.CancelRequested());
}

TEST_F(FileCommandsTest, ImageCaptureSavesTheLargeViewAsABitmap)
{
    form->resize(800, 600);
    const std::string path = folder.File("snap.bmp");
    dialogs.paths.push_back(path);
    ASSERT_TRUE(form->Files().ImageCapture());
    EXPECT_EQ(dialogs.asked[0].title, "Save Snap Shot Frame");
    EXPECT_EQ(dialogs.asked[0].fileName, "*.bmp");
    const BmpReadResult bmp = ReadBmpFile(path);
    ASSERT_TRUE(bmp.Ok()) << bmp.error;
    EXPECT_EQ(bmp.image.width, form->Views()->LargeView()->width());

    dialogs.paths.push_back(folder.File("no such folder/snap.bmp"));
    EXPECT_FALSE(form->Files().ImageCapture());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Unable to Save Snap Shot"});
    // No picture while a recording runs.
    scanner.recording.RecordingActive = true;
    EXPECT_FALSE(form->Files().ImageCapture());
    EXPECT_EQ(dialogs.asked.size(), 2u);
}

// Mend: the dialogs started in the current folder and "myscan" was refused.
TEST_F(FileCommandsTest, DialogsStartInTheScansFolderThenWhereTheUserWent)
{
    dialogs.paths = {folder.File("myscan"), folder.File("mesh.stl")};
    EXPECT_TRUE(form->Files().SaveScan());
    EXPECT_TRUE(std::filesystem::exists(folder.File("myscan.osc")));
    EXPECT_EQ(form->StatusLabel(StatusField::AppStatus)->text().toStdString(),
              "Saved OSC File to: " + folder.File("myscan.osc"));
    EXPECT_NE(form->StatusLabel(StatusField::AppMessage)->text().toStdString().find("Save Completed"),
              std::string::npos);
    EXPECT_TRUE(form->Files().ExportScan());
    ASSERT_EQ(dialogs.asked.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].folder, context.dataFolder + "scans/");
    EXPECT_EQ(dialogs.asked[0].defaultExtension, ".osc");
    EXPECT_TRUE(std::filesystem::is_directory(context.dataFolder + "scans"));
    EXPECT_EQ(dialogs.asked[1].folder, folder.Path() + "/");
}

TEST_F(FileCommandsTest, RecentFilesFollowOpensAndSaves)
{
    const std::string a = folder.File("a.osc"), b = folder.File("b.omd");
    dialogs.paths = {a, b};
    ASSERT_TRUE(form->Files().SaveScan());
    ASSERT_TRUE(form->Files().SaveScan());
    EXPECT_EQ(form->Files().RecentFiles(), (std::vector<std::string>{b, a}));
    EXPECT_TRUE(form->Files().OpenRecent(a));
    EXPECT_EQ(form->Files().RecentFiles(), (std::vector<std::string>{a, b}));

    // A file that has gone is said so and leaves the list.
    std::filesystem::remove(b);
    EXPECT_FALSE(form->Files().OpenRecent(b));
    EXPECT_EQ(form->StatusLabel(StatusField::AppMessage)->text().toStdString(), kRecentFileGone + b);
    EXPECT_EQ(form->Files().RecentFiles(), std::vector<std::string>{a});
    EXPECT_TRUE(boxes.shown.empty());
}

// Mend: exit with a finished, unsaved scan asked only "Close ...?" and Yes lost the scan; opening
// over an edited model did not warn.
TEST_F(FileCommandsTest, UnsavedWorkIsOfferedForSavingBeforeItIsLost)
{
    // Nothing unsaved: the close question as it always was.
    EXPECT_TRUE(form->Files().MayClose(kCloseQuestion));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kCloseQuestion);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNo);

    MarkScanFinished(scanner);
    boxes.shown.clear();
    boxes.answers = {MessageAnswer::Cancel, MessageAnswer::No};
    EXPECT_FALSE(form->Files().MayClose(kCloseQuestion));
    EXPECT_TRUE(form->Files().MayClose(kCloseQuestion));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, kUnsavedScanClosing);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNoCancel);
    EXPECT_TRUE(dialogs.asked.empty());

    // Yes saves first; a save dialog cancelled keeps the window open.
    boxes.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
    EXPECT_FALSE(form->Files().MayClose(kCloseQuestion));
    const std::string path = folder.File("kept.osc");
    dialogs.paths = {path};
    EXPECT_TRUE(form->Files().MayClose(kCloseQuestion));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(HasUnsavedWork(scanner));

    // Opening over an edited model asks the same; Cancel opens no dialog, No goes on.
    MarkModelEdited(scanner);
    boxes.shown.clear();
    dialogs.asked.clear();
    boxes.answers = {MessageAnswer::Cancel, MessageAnswer::No};
    EXPECT_FALSE(form->Files().OpenScan());
    EXPECT_TRUE(dialogs.asked.empty());
    dialogs.paths = {path};
    EXPECT_TRUE(form->Files().OpenScan());
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kUnsavedModelOpening, kUnsavedModelOpening}));
    EXPECT_FALSE(HasUnsavedWork(scanner));
}

} // namespace
} // namespace orvan
