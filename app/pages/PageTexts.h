#pragma once
// The fixed texts of a page: captions, group titles, tab names, what each control does (its
// tooltip) and the names screen readers give controls without a caption. They are kept in
// English and set again in the interface language whenever the language changes, looked up in
// the page's own translation context (its class name), as the page's tr() calls are.

#include <functional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

namespace orvan {

class PageTexts : public QObject {
    Q_OBJECT
public:
    // Texts of `page`, translated in the context named after the page's class.
    explicit PageTexts(QWidget* page);

    // A button or check box with its caption (nullptr: the page sets the caption from session
    // data) and what it does.
    void Button(QAbstractButton* button, const char* caption, const char* tip);
    // A control without a caption (slider, list, edit): its name for screen readers and what it
    // does.
    void Control(QWidget* control, const char* name, const char* tip);
    void Title(QGroupBox* group, const char* title);
    void Label(QLabel* label, const char* text);
    void Tab(QTabWidget* tabs, int index, const char* text, const char* tip = nullptr);
    void Action(QAction* action, const char* text, const char* tip = nullptr);

    // Enables or disables a registered control. A disabled one tells why on a line of its own
    // below what it does: `disabledReason`, a session text, translated here.
    void Enable(QWidget* control, bool enabled, const std::string& disabledReason);
    // A text of this page's context in the current language.
    QString Translate(const char* text) const;
    QString Translate(const std::string& text) const { return Translate(text.c_str()); }

    // Sets every registered text in the current language, then runs the page's own hook (for
    // the texts it takes from session data).
    void Apply();
    void SetAfterApply(std::function<void()> hook) { afterApply_ = std::move(hook); }

protected:
    bool event(QEvent* event) override;

private:
    struct Entry {
        std::function<void(const QString&)> set;
        const char* source;
    };
    struct TipEntry {
        QWidget* widget;
        const char* source;
        std::string disabledReason;
    };
    TipEntry* FindTip(const QWidget* widget);
    void ShowTip(const TipEntry& tip) const;
    void Add(std::function<void(const QString&)> set, const char* source);
    void AddTip(QWidget* widget, const char* tip);

    QByteArray context_;
    std::vector<Entry> entries_;
    std::vector<TipEntry> tips_;
    std::function<void()> afterApply_;
};

// A session text that ends in a number ("Brightness 12", "Frame Rate 29.97", "Start Frame:40"):
// the words translated in `context`, the separator and the number kept. Other texts are
// translated whole.
QString TranslateNumbered(const char* context, const std::string& text);

} // namespace orvan
