#pragma once
// The window's menu bar: File, View, Scan and Help. Most items are another way to press a
// button of the pages: such an item clicks its button, so it runs the very same command, and it
// is enabled exactly while its button is. The View items are the context menu's own actions.
// Items with a shortcut are added to the window too, so that the shortcut works while the menu
// bar is hidden.

#include <functional>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>

class QAbstractButton;
class QAction;

namespace orvan {

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit MainMenuBar(QWidget* window);

    QMenu* FileMenu() const { return file_; }
    QMenu* ViewMenu() const { return view_; }
    QMenu* ScanMenu() const { return scan_; }
    QMenu* HelpMenu() const { return help_; }
    QMenu* RecentMenu() const { return recent_; }

    // An item that clicks button; enabled while the button is and, when given, while when()
    // holds. text is the item's English text (translated in the context "orvan::MainMenuBar");
    // an empty text takes the button's own caption.
    QAction* AddButtonItem(QMenu* menu, const char* text, QAbstractButton* button,
                           const QKeySequence& shortcut = {}, std::function<bool()> when = {});
    // An item that runs command.
    QAction* AddCommandItem(QMenu* menu, const char* text, std::function<void()> command,
                            const QKeySequence& shortcut = {});
    // An existing action (the context menu's), shared: its text, checks and handler stay its own.
    void AddSharedAction(QMenu* menu, QAction* action);

    // The recent files list ("Open Recent"): what to list and how to open one.
    void SetRecentFiles(std::function<std::vector<std::string>()> list,
                        std::function<void(const std::string&)> open);

    // The items' enabled states and captions from their buttons.
    void RefreshItems();

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        QAction* action;
        const char* text;
        QPointer<QAbstractButton> button;
        std::function<bool()> when;
        bool command; // runs a function: always enabled
    };
    QAction* NewItem(QMenu* menu, const QKeySequence& shortcut);
    void FillRecentMenu();
    void Retranslate();

    QWidget* window_;
    QMenu* file_ = nullptr;
    QMenu* view_ = nullptr;
    QMenu* scan_ = nullptr;
    QMenu* help_ = nullptr;
    QMenu* recent_ = nullptr;
    std::vector<Item> items_;
    std::function<std::vector<std::string>()> recentList_;
    std::function<void(const std::string&)> openRecent_;
};

} // namespace orvan
