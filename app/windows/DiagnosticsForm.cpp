/*
 * Shows DiagnosticsFacts in a read-only dialog with a fixed-pitch font. ShowFacts keeps a copy of
 * the facts and renders it through DiagnosticsText. On a language change the title is reset, and
 * once facts have been shown they are rendered again from the copy so the headings follow the new
 * language.
 */
#include "app/windows/DiagnosticsForm.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvan {

DiagnosticsForm::DiagnosticsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName("DiagnosticsForm");
    setWindowTitle(tr("Diagnostics"));
    text_ = new QPlainTextEdit(this);
    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    resize(560, 360);
}

void DiagnosticsForm::ShowFacts(const DiagnosticsFacts& facts)
{
    facts_ = facts;
    text_->setPlainText(QString::fromStdString(DiagnosticsText(facts)));
}

QString DiagnosticsForm::Text() const
{
    return text_->toPlainText();
}

void DiagnosticsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Diagnostics"));
        if (facts_)
            ShowFacts(*facts_);
    }
    QDialog::changeEvent(event);
}

} // namespace orvan
