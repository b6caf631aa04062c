/*
 * Keeps each registered text as a setter plus its English source, sets it translated at once, and
 * sets all of them again on Apply, which a language change triggers. Tooltips are kept in their
 * own list so Enable can add a translated reason for disabled controls. Lookups use the page's
 * class name as context.
 */
#include "app/pages/PageTexts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

namespace orvan {

// The page is the parent, so this object is deleted together with the page.
PageTexts::PageTexts(QWidget* page) : QObject(page), context_(page->metaObject()->className()) {}

void PageTexts::Add(std::function<void(const QString&)> set, const char* source)
{
    set(Translate(source));
    // Only the pointer is stored, so the source text must stay valid as long as the page, as the
    // QT_TR_NOOP literals do.
    entries_.push_back({std::move(set), source});
}

void PageTexts::AddTip(QWidget* widget, const char* tip)
{
    // With no tip the widget is never registered, so a later Enable on it only changes its enabled
    // state.
    if (tip == nullptr)
        return;
    tips_.push_back({widget, tip, {}});
    ShowTip(tips_.back());
}

void PageTexts::Button(QAbstractButton* button, const char* caption, const char* tip)
{
    if (caption != nullptr)
        Add([button](const QString& text) { button->setText(text); }, caption);
    AddTip(button, tip);
}

void PageTexts::Control(QWidget* control, const char* name, const char* tip)
{
    Add([control](const QString& text) { control->setAccessibleName(text); }, name);
    AddTip(control, tip);
}

void PageTexts::Title(QGroupBox* group, const char* title)
{
    Add([group](const QString& text) { group->setTitle(text); }, title);
}

void PageTexts::Label(QLabel* label, const char* text)
{
    Add([label](const QString& translated) { label->setText(translated); }, text);
}

void PageTexts::Tab(QTabWidget* tabs, int index, const char* text, const char* tip)
{
    Add([tabs, index](const QString& translated) { tabs->setTabText(index, translated); }, text);
    if (tip != nullptr)
        Add([tabs, index](const QString& translated) { tabs->setTabToolTip(index, translated); }, tip);
}

void PageTexts::Action(QAction* action, const char* text, const char* tip)
{
    Add([action](const QString& translated) { action->setText(translated); }, text);
    if (tip != nullptr)
        Add([action](const QString& translated) { action->setToolTip(translated); }, tip);
}

PageTexts::TipEntry* PageTexts::FindTip(const QWidget* widget)
{
    for (TipEntry& tip : tips_)
        if (tip.widget == widget)
            return &tip;
    return nullptr;
}

void PageTexts::ShowTip(const TipEntry& tip) const
{
    QString text = Translate(tip.source);
    // Example: a disabled control with tip "Stop" and reason R shows "Stop", a line break, then R
    // translated; an enabled control shows the tip alone.
    if (!tip.widget->isEnabled() && !tip.disabledReason.empty())
        text += QStringLiteral("\n") + Translate(tip.disabledReason);
    tip.widget->setToolTip(text);
}

void PageTexts::Enable(QWidget* control, bool enabled, const std::string& disabledReason)
{
    control->setEnabled(enabled);
    // The reason is stored so that Apply shows it again in a new language; controls without a
    // registered tip keep none.
    if (TipEntry* tip = FindTip(control)) {
        tip->disabledReason = disabledReason;
        ShowTip(*tip);
    }
}

QString PageTexts::Translate(const char* text) const
{
    return QCoreApplication::translate(context_.constData(), text);
}

void PageTexts::Apply()
{
    for (const Entry& entry : entries_)
        entry.set(Translate(entry.source));
    for (const TipEntry& tip : tips_)
        ShowTip(tip);
    // The hook runs after every registered text and tip has been set.
    if (afterApply_)
        afterApply_();
}

bool PageTexts::event(QEvent* event)
{
    // The page passes the language change on to its children, this object among them.
    if (event->type() == QEvent::LanguageChange)
        Apply();
    return QObject::event(event);
}

QString TranslateNumbered(const char* context, const std::string& text)
{
    // The number at the end, then the separator before it (" " or ":").
    const size_t number = text.find_last_not_of("-+.0123456789") + 1;
    const size_t words = text.find_last_not_of(" :", number == 0 ? 0 : number - 1) + 1;
    // A text with no trailing number, one made only of number characters, or one with nothing
    // before the separator is translated whole.
    if (number == text.size() || number == 0 || words == 0)
        return QCoreApplication::translate(context, text.c_str());
    return QCoreApplication::translate(context, text.substr(0, words).c_str()) +
           QString::fromStdString(text.substr(words));
}

} // namespace orvan
