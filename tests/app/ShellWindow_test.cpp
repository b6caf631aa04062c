// The window's frame: its caption, its smallest size and the status line in it, Escape out of
// full screen, the Important Note's focus, the web pages and the user guide when nothing opens
// them, and the update checker's language.

#include <filesystem>

#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "ShellFixture.h"
#include "app/pages/MainPage.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/StatusLineLabel.h"
#include "app/shell/ViewMenu.h"
#include "app/shell/WindowLayout.h"
#include "app/windows/ImportantNoteForm.h"
#include "session/UnsavedWork.h"

namespace orvan {
namespace {

using testing::ShellFixture;

// X11 and Wayland append the application's display name to a caption that does not end with
// it: the scanner has none, so its caption is shown as it is.
TEST_F(ShellFixture, CaptionNamesTheProgramOnceAndMarksUnsavedWork)
{
    Start();
    const QString display = QGuiApplication::applicationDisplayName();
    EXPECT_TRUE(display.isEmpty() || form->windowTitle().endsWith(display)) << display.toStdString();
    EXPECT_EQ(form->windowTitle().toStdString(), "ORVAN 3D Scanner, ALPHA Version");
    scanner.scan.GridAllocated = true; // a scan is held; the flag alone stands for it here
    MarkScanFinished(scanner);
    form->UpdateCaption();
    EXPECT_EQ(form->windowTitle().toStdString(), "*ORVAN 3D Scanner, ALPHA Version");
    MarkWorkSaved(scanner);
    form->RefreshFromSession();
    EXPECT_EQ(form->windowTitle().toStdString(), "ORVAN 3D Scanner, ALPHA Version");
    scanner.scan.GridAllocated = false;
}

// At every width from the smallest up, no status field covers another or leaves the window.
TEST(WindowLayout, StatusFieldsNeverOverlap)
{
    for (const int width : {TdcsMainForm::MinimumWindowSize().width(), 1000, 1920}) {
        WindowLayoutInput in;
        in.width = width;
        in.height = 600;
        const WindowLayoutResult out = LayoutMainWindow(in);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_GE(out.statusLabels[i].width(), 100) << width << " field " << i;
            EXPECT_LE(out.statusLabels[i].right(), width - 1) << width;
            for (size_t j = i + 1; j < 4; ++j)
                EXPECT_FALSE(out.statusLabels[i].intersects(out.statusLabels[j])) << width << ": " << i << j;
        }
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_LT(out.statusLabels[i].right(), out.separators[i]);
            EXPECT_GT(out.statusLabels[i + 1].left(), out.separators[i]);
        }
    }
}

TEST_F(ShellFixture, AtTheSmallestSizeLongStatusTextsAreCutWithTheWholeTextAsTooltip)
{
    Start();
    form->setWindowState(Qt::WindowNoState);
    form->resize(TdcsMainForm::MinimumWindowSize());
    form->LayoutMainWindow(); // a hidden window hears of its new size only when shown
    EXPECT_EQ(form->size(), form->minimumSize());
    const std::string text = "First Point Selected. Select Next Point Position to Connect Line";
    reporter.ShowStatus(StatusField::AppStatus, text);
    auto* field = static_cast<StatusLineLabel*>(form->StatusLabel(StatusField::AppStatus));
    EXPECT_EQ(field->text().toStdString(), text);
    EXPECT_EQ(field->toolTip().toStdString(), text);
    EXPECT_TRUE(field->ShownText().endsWith(QChar(0x2026))) << field->ShownText().toStdString();
    EXPECT_LE(field->fontMetrics().horizontalAdvance(field->ShownText()), field->contentsRect().width());
    for (StatusField a : {StatusField::FrameSize, StatusField::AppStatus, StatusField::AppMessage})
        EXPECT_FALSE(form->StatusLabel(a)->geometry().intersects(
            form->StatusLabel(static_cast<StatusField>(static_cast<int>(a) + 1))->geometry()));
    EXPECT_LE(form->StatusLabel(StatusField::MousePosition)->geometry().right(), form->width() - 1);
}

// The menu bar sits above the tool area; the view scroll box starts under both.
TEST_F(ShellFixture, MenuBarSitsAboveTheToolArea)
{
    Start();
    form->setWindowState(Qt::WindowNoState);
    form->resize(1000, 700);
    form->LayoutMainWindow();
    const int menu = form->MenuBar()->geometry().height();
    EXPECT_GT(menu, 0);
    EXPECT_EQ(form->MenuBar()->geometry().top(), 0);
    EXPECT_EQ(form->Pages()->parentWidget()->geometry().top(), menu);
    WindowLayoutInput in;
    in.width = 1000;
    in.height = 700;
    in.menuHeight = 24;
    const WindowLayoutResult out = LayoutMainWindow(in);
    EXPECT_EQ(out.menuBar, QRect(0, 0, 1000, 24));
    EXPECT_EQ(out.toolArea.top(), 24);
    EXPECT_EQ(out.scrollBox, QRect(0, 24 + 141, 1000, 700 - 20 - 24 - 141));
}

TEST_F(ShellFixture, EscapeLeavesFullScreenVideo)
{
    Start();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form.get(), Qt::Key_F11);
    EXPECT_TRUE(form->ContextMenu()->FullScreenVideo()->isChecked());
    EXPECT_TRUE(form->MenuBar()->isHidden());
    EXPECT_TRUE(form->Pages()->parentWidget()->isHidden());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->ContextMenu()->FullScreenVideo()->isChecked());
    EXPECT_FALSE(form->MenuBar()->isHidden());
    EXPECT_FALSE(form->Pages()->parentWidget()->isHidden());
    // Outside full screen Escape is left to the pages.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->ContextMenu()->FullScreenVideo()->isChecked());
}

TEST_F(ShellFixture, ImportantNoteFocusesCloseNotPurge)
{
    Start();
    ImportantNoteForm* note = form->ImportantNote();
    note->show();
    Pump();
    EXPECT_EQ(note->focusWidget(), note->CloseButton());
    EXPECT_TRUE(note->CloseButton()->isDefault());
    EXPECT_FALSE(note->PurgeButton()->isDefault());
    EXPECT_FALSE(note->PurgeButton()->autoDefault());
    QTest::keyClick(note, Qt::Key_Return);
    EXPECT_TRUE(libraries.called.empty()) << "Enter purged the components";
    note->hide();
}

// A desktop without a browser: the user gets the address to open by hand.
TEST_F(ShellFixture, QuickStartSaysWhenNoBrowserOpens)
{
    Start();
    desktop.openWorks = false;
    form->Main()->QuickStart()->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(boxes.shown[0].text, std::string(kAddressNotOpened) +
                                       "https://www.quillmar.com/download/manuals/ORVANquickstart.pdf");
}

TEST_F(ShellFixture, UserGuideOpensTheInstalledCopyElseTheWebPage)
{
    Start();
    QLabel* message = form->StatusLabel(StatusField::AppMessage);
    // Without an installed copy: the web page; when that fails too, the status line says so.
    desktop.openWorks = false;
    form->OpenUserGuide();
    ASSERT_EQ(desktop.urls.size(), 1u);
    EXPECT_EQ(desktop.urls[0], "https://www.quillmar.com/download/manuals/user-guide.html");
    EXPECT_EQ(message->text().toStdString(), std::string(kUserGuideNotOpened) + desktop.urls[0]);
    EXPECT_TRUE(boxes.shown.empty());
    // The package's copy beside the program's bin folder.
    std::filesystem::create_directories(folder.File("share/doc/orvan"));
    folder.Write("share/doc/orvan/user-guide.md", "# User guide\n");
    context.programFolder = folder.Path() + "/bin/";
    desktop.openWorks = true;
    form->OpenUserGuide();
    EXPECT_EQ(desktop.urls.back(), folder.Path() + "/share/doc/orvan/user-guide.md");
    EXPECT_EQ(message->text().toStdString(), std::string(kUserGuideOpened) + desktop.urls.back());
}

TEST_F(ShellFixture, TheUpdateCheckerSpeaksTheScannersLanguage)
{
    Start();
    form->CheckForUpdates();
    form->ChooseLanguage(2);
    Pump();
    form->CheckForUpdates();
    form->ChooseLanguage(1);
    Pump();
    ASSERT_EQ(desktop.programArguments.size(), 2u);
    EXPECT_TRUE(desktop.programArguments[0].empty());
    EXPECT_EQ(desktop.programArguments[1], (std::vector<std::string>{"--language", "nl"}));
}

} // namespace
} // namespace orvan
