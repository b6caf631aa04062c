/*
 * Builds a fixed-size, always-on-top dialog with three read-only tabs for the Read Me, the licence
 * and the disclaimer. Tabs are added with empty titles. Retranslate then fills titles and texts by
 * index, so memos_[i] must stay the page of tab i, for i from 0 to 2.
 */
#include "app/windows/DocumentsForm.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/windows/DocumentTexts.h"

namespace orvan {

DocumentsForm::DocumentsForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setObjectName("TdocDocumentsForm");
    tabs_ = new QTabWidget(this);
    for (QPlainTextEdit*& memo : memos_) {
        memo = new QPlainTextEdit(this);
        memo->setReadOnly(true);
        memo->setFrameShape(QFrame::NoFrame);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        tabs_->addTab(memo, QString());
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    setFixedSize(560, 420);
    Retranslate();
    // Set after the texts are filled, so the dialog opens on the Read Me tab.
    tabs_->setCurrentIndex(0);
}

void DocumentsForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void DocumentsForm::Retranslate()
{
    setWindowTitle(tr("Documents"));
    tabs_->setTabText(0, tr("Read Me"));
    tabs_->setTabText(1, tr("License"));
    tabs_->setTabText(2, tr("Disclaimer"));
    memos_[0]->setPlainText(ReadMeText());
    memos_[1]->setPlainText(LicenseText());
    memos_[2]->setPlainText(DisclaimerText());
}

} // namespace orvan
