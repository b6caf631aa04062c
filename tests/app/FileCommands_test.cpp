// "Open Scan", "Save Scan", "Export Scan" and "Image Capture" from the window, with the dialogs
// answered by the test, and the three refused names that used to pass in silence.

#include <filesystem>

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

} // namespace
} // namespace orvan
