/*
 * Builds the menu bar's four menus with empty titles, which Retranslate fills in from kMenuTitles.
 * Each button item stores its action, English text, guarded button and optional condition in
 * items_. RefreshItems recomputes every caption and enabled state from that list whenever a menu
 * is about to show, a watched button changes its enabled state, an item fires or the language
 * changes. The recent-files submenu is rebuilt from its callback each time it opens.
 */
#include "app/shell/MainMenuBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace orvan {
namespace {

// The order must match file_, view_, scan_, help_ in Retranslate. The texts are only marked for
// extraction here and are translated when they are set.
const char* const kMenuTitles[] = {
    QT_TRANSLATE_NOOP("orvan::MainMenuBar", "&File"), QT_TRANSLATE_NOOP("orvan::MainMenuBar", "&View"),
    QT_TRANSLATE_NOOP("orvan::MainMenuBar", "&Scan"), QT_TRANSLATE_NOOP("orvan::MainMenuBar", "&Help")};
const char* const kOpenRecent = QT_TRANSLATE_NOOP("orvan::MainMenuBar", "Open Recent");
const char* const kNoRecentFiles = QT_TRANSLATE_NOOP("orvan::MainMenuBar", "No Recent Files");

} // namespace

MainMenuBar::MainMenuBar(QWidget* window) : QMenuBar(window), window_(window)
{
    setObjectName("MainMenuBar");
    file_ = addMenu(QString());
    view_ = addMenu(QString());
    scan_ = addMenu(QString());
    help_ = addMenu(QString());
    recent_ = new QMenu(this);
    recent_->setObjectName("RecentFilesMenu");
    for (QMenu* menu : {file_, view_, scan_, help_})
        connect(menu, &QMenu::aboutToShow, this, &MainMenuBar::RefreshItems);
    connect(recent_, &QMenu::aboutToShow, this, &MainMenuBar::FillRecentMenu);
    Retranslate();
}

QAction* MainMenuBar::NewItem(QMenu* menu, const QKeySequence& shortcut)
{
    QAction* action = menu->addAction(QString());
    // With an empty shortcut, nothing is added to the window and the item works only from the
    // menu.
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        if (window_ != nullptr)
            window_->addAction(action);
    }
    return action;
}

QAction* MainMenuBar::AddButtonItem(QMenu* menu, const char* text, QAbstractButton* button,
                                    const QKeySequence& shortcut, std::function<bool()> when)
{
    QAction* action = NewItem(menu, shortcut);
    // The QPointer turns null if the button is deleted, so the click is skipped and RefreshItems
    // disables the item.
    QPointer<QAbstractButton> target(button);
    connect(action, &QAction::triggered, this, [this, target] {
        // click() does nothing on a disabled button: the item can never do more than the button.
        if (target != nullptr)
            target->click();
        RefreshItems();
    });
    // The filter lets eventFilter hear the button's EnabledChange.
    if (button != nullptr)
        button->installEventFilter(this);
    items_.push_back({action, text, target, std::move(when), false});
    RefreshItems();
    return action;
}

QAction* MainMenuBar::AddCommandItem(QMenu* menu, const char* text, std::function<void()> command,
                                     const QKeySequence& shortcut)
{
    QAction* action = NewItem(menu, shortcut);
    // The command flag set below keeps RefreshItems from ever disabling this item.
    connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    items_.push_back({action, text, nullptr, {}, true});
    RefreshItems();
    return action;
}

void MainMenuBar::AddSharedAction(QMenu* menu, QAction* action)
{
    menu->addAction(action);
    if (window_ != nullptr && !action->shortcut().isEmpty())
        window_->addAction(action);
}

void MainMenuBar::SetRecentFiles(std::function<std::vector<std::string>()> list,
                                 std::function<void(const std::string&)> open)
{
    recentList_ = std::move(list);
    openRecent_ = std::move(open);
}

void MainMenuBar::FillRecentMenu()
{
    // Clearing drops the previous list's actions, so entries never pile up across openings.
    recent_->clear();
    const std::vector<std::string> files = recentList_ ? recentList_() : std::vector<std::string>{};
    for (const std::string& path : files) {
        QAction* action = recent_->addAction(QString::fromStdString(path));
        // The path is captured by value, so each entry opens its own file even after the vector is
        // gone.
        connect(action, &QAction::triggered, this, [this, path] {
            if (openRecent_)
                openRecent_(path);
        });
    }
    // With no recent files, the menu shows a disabled placeholder instead of being empty.
    if (files.empty())
        recent_->addAction(QCoreApplication::translate("orvan::MainMenuBar", kNoRecentFiles))
            ->setEnabled(false);
}

void MainMenuBar::RefreshItems()
{
    for (const Item& item : items_) {
        // A non-empty text is translated; an empty or null text takes the button's caption,
        // trimmed, so " Player " becomes "Player".
        if (item.text != nullptr && *item.text != '\0')
            item.action->setText(QCoreApplication::translate("orvan::MainMenuBar", item.text));
        else if (item.button != nullptr)
            item.action->setText(item.button->text().trimmed());
        // A button item is enabled only while its button exists and is enabled and when() is
        // absent or true; a deleted button leaves the item disabled.
        if (!item.command)
            item.action->setEnabled(item.button != nullptr && item.button->isEnabled() &&
                                    (!item.when || item.when()));
    }
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // A button enabled or disabled: its item follows at once, so that shortcuts do too.
    if (event->type() == QEvent::EnabledChange)
        RefreshItems();
    return QMenuBar::eventFilter(watched, event);
}

void MainMenuBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMenuBar::changeEvent(event);
}

void MainMenuBar::Retranslate()
{
    const QMenu* menus[] = {file_, view_, scan_, help_};
    // The count 4 matches both menus and kMenuTitles.
    for (size_t i = 0; i < 4; ++i)
        menus[i]->menuAction()->setText(QCoreApplication::translate("orvan::MainMenuBar", kMenuTitles[i]));
    recent_->menuAction()->setText(QCoreApplication::translate("orvan::MainMenuBar", kOpenRecent));
    // RefreshItems sets the item captions again in the new language.
    RefreshItems();
}

} // namespace orvan
