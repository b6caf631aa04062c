// The menu bar: every item that stands for a page's button has its shortcut, presses that very
// button (so it runs the same command) and is enabled exactly while the button is.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "ShellFixture.h"
#include "app/pages/AdjustPage.h"
#include "app/pages/MainPage.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/ViewMenu.h"
#include "app/video/Acquisition.h"
#include "app/windows/CreditsForm.h"
#include "app/windows/DiagnosticsForm.h"

namespace orvan {
namespace {

using testing::ShellFixture;

QAction* FindItem(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

TEST_F(ShellFixture, MenuItemsPressTheirButtonsAndFollowTheirState)
{
    Start();
    MainMenuBar* bar = form->MenuBar();
    MainPage* page = form->Main();
    ScanSessionPage* scan = Acquisition::Of(form.get())->Scan();
    QPushButton* undo = form->findChild<AdjustPage*>()->UndoButton();
    const struct {
        QMenu* menu;
        const char* text;
        QKeySequence shortcut;
        QAbstractButton* button;
    } items[] = {
        {bar->FileMenu(), "Open Scan...", QKeySequence(Qt::CTRL | Qt::Key_O), page->OpenScan()},
        {bar->FileMenu(), "Save Scan...", QKeySequence(Qt::CTRL | Qt::Key_S), page->SaveScan()},
        {bar->FileMenu(), "Export...", QKeySequence(Qt::CTRL | Qt::Key_E), page->ExportScan()},
        {bar->FileMenu(), "Exit", QKeySequence(Qt::CTRL | Qt::Key_Q), page->Exit()},
        {bar->ScanMenu(), "Reset", {}, scan->ResetButton()},
        {bar->ScanMenu(), "Grab Texture", {}, scan->GrabTextureButton()},
        {bar->ScanMenu(), "Finish Scan", {}, scan->FinishButton()},
        {bar->ScanMenu(), "Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), undo},
        {bar->HelpMenu(), "Quick Start", {}, page->QuickStart()},
        {bar->HelpMenu(), "Check for Updates", {}, page->CheckForUpdates()},
        {bar->HelpMenu(), "Diagnostics", {}, page->Diagnostics()},
        {bar->HelpMenu(), "Credits", {}, page->Credits()},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.text);
        QAction* action = FindItem(item.menu, QString::fromLatin1(item.text));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut(), item.shortcut);
        item.button->setEnabled(false);
        EXPECT_FALSE(action->isEnabled());
        action->trigger(); // a disabled button's command does not run through its item
        item.button->setEnabled(true);
        EXPECT_TRUE(action->isEnabled());
        QSignalSpy pressed(item.button, &QAbstractButton::clicked);
        boxes.answers = {MessageAnswer::No}; // "Exit": stay
        action->trigger();
        EXPECT_EQ(pressed.count(), 1);
        form->Diagnostics()->hide();
        form->Credits()->hide();
    }
    // The quick start and the update checker went to the desktop once each.
    EXPECT_EQ(desktop.urls.size(), 1u);
    EXPECT_EQ(desktop.programs.size(), 1u);
}

// One button starts, pauses and resumes a scan; "Start Scan" and "Pause Scan" share it.
TEST_F(ShellFixture, StartAndPauseItemsFollowTheScanSession)
{
    Start();
    MainMenuBar* bar = form->MenuBar();
    QAction* start = FindItem(bar->ScanMenu(), QStringLiteral("Start Scan"));
    QAction* pause = FindItem(bar->ScanMenu(), QStringLiteral("Pause Scan"));
    ASSERT_TRUE(start != nullptr && pause != nullptr);
    Acquisition* acquisition = Acquisition::Of(form.get());
    ScanPage& state = acquisition->workflow().session.page;
    QPushButton* button = acquisition->Scan()->StartButton();
    button->setEnabled(true);
    state.StartButton.caption = "Pause Scan";
    bar->RefreshItems();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(pause->isEnabled());
    state.StartButton.caption = "Resume Scan";
    bar->RefreshItems();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(pause->isEnabled());
    button->setEnabled(false);
    EXPECT_FALSE(start->isEnabled());
}

TEST_F(ShellFixture, ViewMenuSharesTheContextMenusItemsAndF11)
{
    Start();
    const QList<QAction*> view = form->MenuBar()->ViewMenu()->actions();
    for (QAction* shared :
         {form->ContextMenu()->SwitchViewPanels(), form->ContextMenu()->PictureInPicture(),
          form->ContextMenu()->FullScreenVideo(), form->ContextMenu()->FullScreenWithMenu()})
        EXPECT_TRUE(view.contains(shared)) << shared->text().toStdString();
    EXPECT_EQ(form->ContextMenu()->FullScreenVideo()->shortcut(), QKeySequence(Qt::Key_F11));
    // Shortcuts live on the window too, for when the menu bar is hidden.
    EXPECT_TRUE(form->actions().contains(form->ContextMenu()->FullScreenVideo()));
}

TEST_F(ShellFixture, OpenRecentListsTheFilesCommandsList)
{
    Start();
    QMenu* recent = form->MenuBar()->RecentMenu();
    EXPECT_TRUE(form->MenuBar()->FileMenu()->actions().contains(recent->menuAction()));
    emit recent->aboutToShow();
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_FALSE(recent->actions()[0]->isEnabled()); // "No Recent Files"
}

} // namespace
} // namespace orvan
