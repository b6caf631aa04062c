#include "update/gui/QtMessageBoxes.h"

#include <QMessageBox>

#include "update/ScoutTexts.h"

namespace orvan::update {

QString QtMessageBoxes::Caption(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return QStringLiteral("Error");
    case BoxKind::Warning:
        return QStringLiteral("Warning");
    case BoxKind::Information:
        return QStringLiteral("Information");
    case BoxKind::Plain:
        break;
    }
    return QString::fromUtf8(kApplicationTitle);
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
    QMessageBox box(icon, Caption(kind), QString::fromStdString(text), QMessageBox::Ok, parent_);
    box.setObjectName(QStringLiteral("ScoutMessageBox"));
    // Texts may carry a server's words (a status line, an address): never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace orvan::update
