/*
 * Shows a fixed-size, always-on-top dialog whose only content is a read-only credits text. The
 * constructor builds the memo and then calls Retranslate, which fills both the title and the text.
 * changeEvent calls Retranslate again on every language change, so the text follows the current
 * translation.
 */
#include "app/windows/CreditsForm.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvan {

CreditsForm::CreditsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName("TclCreditsListForm");
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memo_);
    setFixedSize(380, 300);
    // Must come after memo_ is created, because Retranslate writes into it.
    Retranslate();
}

void CreditsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void CreditsForm::Retranslate()
{
    setWindowTitle(tr("Credits List"));
    memo_->setPlainText(tr("Credits List") + QStringLiteral("\n\n") +
                        tr("Built with Qt, FFmpeg, zlib, libjpeg-turbo, libcurl, hidapi and GoogleTest.") +
                        QStringLiteral("\n\n") + tr("Thanks to everyone who tested the early versions."));
}

} // namespace orvan
