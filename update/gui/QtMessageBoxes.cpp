#include "update/gui/QtMessageBoxes.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "update/ScoutTexts.h"
#include "update/gui/ScoutTranslation.h"

namespace orvan::update {

QString QtMessageBoxes::Caption(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return ScoutText("Error");
    case BoxKind::Warning:
        return ScoutText("Warning");
    case BoxKind::Information:
        return ScoutText("Information");
    case BoxKind::Plain:
        break;
    }
    return ScoutText(kApplicationTitle);
}

void QtMessageBoxes::Show(BoxKind kind, const std::string& text)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (kind) {
    case BoxKind::Error:
        icon = QMessageBox::Critical;
        break;
    case BoxKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case BoxKind::Information:
        icon = QMessageBox::Information;
        break;
    case BoxKind::Plain:
        break;
    }
    QMessageBox box(icon, Caption(kind), ScoutText(text), QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(ScoutText("OK"));
    box.setObjectName(QStringLiteral("ScoutMessageBox"));
    // Texts may carry a server's words (a status line, an address): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace orvan::update
