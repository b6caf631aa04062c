#pragma once
// Finds texts a translation missed: every text a user reads on a widget tree (captions, labels,
// buttons, group titles, tabs, tooltips, accessible names, menus and their items, documents) is
// recorded under the place it is shown, once in English and once in the other language; a
// place that shows the same wordy text both times was not translated. Names and numbers pass,
// and so do the words that read the same in Dutch (kSameInDutch).
//
// For a page's own test: record ShownTexts(page) before and after the language switch and
// expect UntranslatedTexts(before, after) to be empty; pass extra names the page shows.

#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QWidget>

namespace orvan::testing {

// Where each text is shown ("TdcsMainForm/…/OpenScan:text") and what it says.
using ShownTextMap = std::map<std::string, QString>;

// Captions that are names, or words that Dutch spells the same.
inline const std::set<QString> kSameInDutch = {
    "ORVAN",      "ORVAN Online", "ORVAN Update", "ORVAN 3D Scanner",
    "3D Scanner", "Forum",        "Info",         "Camera",
    "Video",      "Scan",         "Reset",        "Start",
    "Stop",       "OK",           "English",      "Nederlands",
    "Help",       "Renderer:",    "OpenGL",       "quillmar Update",
    "Format"};

inline std::string PlaceOf(const QObject* object)
{
    std::string path;
    for (const QObject* o = object; o != nullptr; o = o->parent())
        path = (o->objectName().isEmpty() ? std::string(o->metaObject()->className())
                                          : o->objectName().toStdString()) +
               "/" + path;
    return path;
}

inline void RecordMenu(const QMenu* menu, const std::string& place, ShownTextMap& texts)
{
    texts[place + ":title"] = menu->title();
    int i = 0;
    for (const QAction* action : menu->actions()) {
        const std::string at = place + "/" + std::to_string(i++);
        if (action->menu() != nullptr)
            RecordMenu(action->menu(), at, texts);
        else if (!action->isSeparator())
            texts[at + ":text"] = action->text();
    }
}

inline void RecordWidget(const QWidget* widget, ShownTextMap& texts)
{
    // The scroll buttons of a tab bar are Qt's own, named in Qt's translations.
    if (qobject_cast<const QTabBar*>(widget->parentWidget()) != nullptr)
        return;
    const std::string place = PlaceOf(widget);
    if (widget->isWindow())
        texts[place + ":title"] = widget->windowTitle();
    texts[place + ":tooltip"] = widget->toolTip();
    texts[place + ":accessible"] = widget->accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        texts[place + ":text"] = label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        texts[place + ":text"] = button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        texts[place + ":text"] = group->title();
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        for (int i = 0; i < tabs->count(); ++i)
            texts[place + ":tab" + std::to_string(i)] = tabs->tabText(i);
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        texts[place + ":text"] = edit->toPlainText();
    if (const auto* browser = qobject_cast<const QTextBrowser*>(widget))
        texts[place + ":text"] = browser->toPlainText();
    if (const auto* bar = qobject_cast<const QMenuBar*>(widget)) {
        int i = 0;
        for (const QAction* action : bar->actions())
            if (action->menu() != nullptr)
                RecordMenu(action->menu(), place + "/" + std::to_string(i++), texts);
    }
    if (const auto* menu = qobject_cast<const QMenu*>(widget))
        RecordMenu(menu, place, texts);
}

// Every text shown on root and the widgets inside it.
inline ShownTextMap ShownTexts(const QWidget* root)
{
    ShownTextMap texts;
    RecordWidget(root, texts);
    for (const QWidget* child : root->findChildren<QWidget*>())
        RecordWidget(child, texts);
    return texts;
}

// A text a reader would expect in the other language: it has a word, and is not a name.
inline bool IsWordy(const QString& text, const std::set<QString>& sameInBoth)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    plain = plain.trimmed();
    if (plain.isEmpty() || sameInBoth.count(plain) != 0)
        return false;
    // Web addresses and paths are names too.
    if (plain.contains(QStringLiteral("://")) || plain.startsWith(QLatin1Char('/')))
        return false;
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return word.match(plain).hasMatch();
}

// The places whose text is the same in both records, with the text.
inline std::vector<std::string> UntranslatedTexts(const ShownTextMap& english, const ShownTextMap& translated,
                                                  const std::set<QString>& names = {})
{
    std::set<QString> same = kSameInDutch;
    same.insert(names.begin(), names.end());
    std::vector<std::string> found;
    for (const auto& [place, text] : translated) {
        const auto before = english.find(place);
        if (before != english.end() && before->second == text && IsWordy(text, same))
            found.push_back(place + " = \"" + text.left(80).toStdString() + "\"");
    }
    return found;
}

} // namespace orvan::testing
