// The file dialogs as Qt shows them: the filters the program writes in the design's form, the
// name box when the type changes, the extension added to a bare name, and the start folder.

#include <algorithm>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include "app/files/FileCommands.h"
#include "app/shell/FileDialogs.h"
#include "session/AlertSound.h"
#include "session/ExportDialogRules.h"
#include "session/OpenScanSteps.h"
#include "session/SaveScanSteps.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

// Every filter the program hands to its dialogs; Qt reads the patterns from the last brackets.
TEST(QtFilterText, EveryFilterOfTheProgramNamesItsPatterns)
{
    const std::pair<std::string, std::string> cases[] = {
        // Mend: the patterns were read as "osc,omd" and no scan file was listed.
        {kOpenScanFilter, "ORVAN 3D Files (osc,omd) (*.osc *.omd)"},
        {kSaveScanFilter, "OSC (*.osc);;OMD (*.omd)"},
        {std::string(kExportDialogFilter),
         "OBJ (*.obj);;STL (*.stl);;DXF (*.dxf);;VRML (*.wrl);;Points (*.xyz);;RAW Triangles (*.raw);;"
         "PLY (*.ply);;COLLADA (*.dae);;RIB (*.rib)"},
        {kSnapshotFilter, "Snap Shot (*.bmp)"},
        {kLoadCustomSoundFilter, "WAV (*.wav)"},
        // A description without brackets gets them; one with other patterns keeps its text.
        {"Pictures|*.bmp;*.jpg|", "Pictures (*.bmp *.jpg)"},
        {"Pictures (*.bmp)|*.bmp;*.jpg|", "Pictures (*.bmp) (*.bmp *.jpg)"},
    };
    for (const auto& [design, qt] : cases)
        EXPECT_EQ(QtFilterText(design), qt) << design;
}

struct FileDialogTest : ::testing::Test {
    testing::TempFolder folder;
    QFileDialog dialog;

    QLineEdit* NameBox() { return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
    // The user picks the type of the given 0-based entry in the type list.
    void PickType(int index)
    {
        auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        types->setCurrentIndex(index);
        emit types->activated(index);
        emit types->textActivated(types->itemText(index));
    }
    std::string Accepted()
    {
        static_cast<QDialog&>(dialog).accept(); // what the dialog's "Save" button does
        return dialog.selectedFiles().value(0).toStdString();
    }
};

// Mend: "Open Scan" listed no scan files.
TEST_F(FileDialogTest, OpenScanListsScanAndModelFilesOnly)
{
    for (const char* name : {"a.osc", "b.omd", "c.txt"})
        folder.Write(name, "x");
    FileDialogRequest request;
    request.filter = kOpenScanFilter;
    request.folder = folder.Path();
    PrepareFileDialog(dialog, request, false);
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // The folder is read by a thread of its own.
    std::vector<std::string> listed;
    for (int wait = 0; wait < 100 && listed.size() < 2; wait += 1) {
        QTest::qWait(20);
        listed.clear();
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row) {
            const QModelIndex index = list->model()->index(row, 0, root);
            if (list->model()->flags(index) & Qt::ItemIsEnabled)
                listed.push_back(index.data().toString().toStdString());
        }
    }
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"a.osc", "b.omd"}));
}

// Mend: choosing PLY put ".ply" into the empty name box, and the name typed after it became the
// hidden file ".plyexport1.ply".
TEST_F(FileDialogTest, TheTypeChangesTheExtensionOfTheNameNotTheName)
{
    FileDialogRequest request;
    request.title = std::string(kExportDialogTitle);
    request.filter = std::string(kExportDialogFilter);
    request.defaultExtension = std::string(kExportDialogDefaultExtension);
    request.typeExtension = &ExportFilterExtension;
    request.folder = folder.Path();
    PrepareFileDialog(dialog, request, true);
    ASSERT_NE(NameBox(), nullptr);
    EXPECT_EQ(dialog.directory().absolutePath().toStdString(), folder.Path());

    PickType(6); // PLY
    EXPECT_EQ(NameBox()->text().toStdString(), "");
    QTest::keyClicks(NameBox(), "export1");
    EXPECT_EQ(Accepted(), folder.File("export1.ply"));

    NameBox()->setText("model.obj");
    PickType(1); // STL
    EXPECT_EQ(NameBox()->text().toStdString(), "model.stl");
}

// Mend: "myscan" was refused; it is saved with the chosen type's extension.
TEST_F(FileDialogTest, ABareNameGetsTheChosenTypesExtension)
{
    FileDialogRequest request;
    request.filter = kSaveScanFilter;
    request.typeExtension = &SaveFilterExtension;
    request.defaultExtension = std::string(kScanExtension);
    request.folder = folder.Path();
    PrepareFileDialog(dialog, request, true);
    NameBox()->setText("myscan");
    EXPECT_EQ(Accepted(), folder.File("myscan.osc"));
    PickType(1); // OMD
    NameBox()->setText("myscan");
    EXPECT_EQ(Accepted(), folder.File("myscan.omd"));
}

} // namespace
} // namespace orvan
