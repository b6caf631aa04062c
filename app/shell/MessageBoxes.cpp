/*
 * Turns a message request into either a modal Qt dialog or a line on standard error.
 * QtMessageBoxes maps the kind to an icon and a translated caption, and the button choice to Qt
 * standard buttons. It translates the text through ReportText, relabels the buttons with this
 * program's translations and maps the clicked button back to a MessageAnswer. TerminalMessageBoxes
 * prints the text and answers at once, so nothing waits.
 */
#include "app/shell/MessageBoxes.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>

#include <cstdio>
#include <utility>

#include "app/shell/ReportTexts.h"

namespace orvan {

MessageAnswer QtMessageBoxes::Ask(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    // Plain keeps no icon and the program name as its caption; every other kind replaces both.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = QStringLiteral("ORVAN 3D Scanner");
    switch (kind) {
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        caption = QCoreApplication::translate("orvan::MessageBoxes", "Error");
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        caption = QCoreApplication::translate("orvan::MessageBoxes", "Warning");
        break;
    case MessageKind::Information:
        icon = QMessageBox::Information;
        caption = QCoreApplication::translate("orvan::MessageBoxes", "Information");
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        caption = QCoreApplication::translate("orvan::MessageBoxes", "Confirm");
        break;
    case MessageKind::Plain:
        break;
    }
    // Any value other than YesNo or YesNoCancel, Ok among them, shows a single OK button.
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    if (buttons == MessageButtons::YesNo)
        shown = QMessageBox::Yes | QMessageBox::No;
    else if (buttons == MessageButtons::YesNoCancel)
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // The texts are fixed English texts or carry file names: shown as they are, never as markup.
    QMessageBox box(icon, caption, ReportText(text), shown, parent_);
    box.setObjectName(QStringLiteral("OrvanMessageBox"));
    box.setTextFormat(Qt::PlainText);
    // Qt's own button texts are English without Qt's translations: the buttons carry ours.
    const std::pair<QMessageBox::StandardButton, const char*> buttonTexts[] = {
        {QMessageBox::Ok, QT_TRANSLATE_NOOP("orvan::MessageBoxes", "OK")},
        {QMessageBox::Yes, QT_TRANSLATE_NOOP("orvan::MessageBoxes", "&Yes")},
        {QMessageBox::No, QT_TRANSLATE_NOOP("orvan::MessageBoxes", "&No")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("orvan::MessageBoxes", "Cancel")}};
    // box.button returns null for a standard button that is not in the shown set, so only shown
    // buttons are relabelled; with YesNo, for instance, OK and Cancel are skipped.
    for (const auto& [which, label] : buttonTexts)
        if (QAbstractButton* button = box.button(which))
            button->setText(QCoreApplication::translate("orvan::MessageBoxes", label));
    // exec returns the clicked standard button; OK and any result not listed here count as Ok.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        return MessageAnswer::Ok;
    }
}

MessageAnswer TerminalMessageBoxes::Ask(MessageKind, const std::string& text, MessageButtons buttons)
{
    std::fprintf(stderr, "orvan: %s\n", text.c_str());
    // The kind is ignored: an Ok box answers Ok and every question answers Yes, so even a
    // YesNoCancel confirmation goes ahead rather than being cancelled.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

} // namespace orvan
