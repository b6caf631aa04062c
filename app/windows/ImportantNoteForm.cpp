/*
 * Shows a fixed-size release notice beside a column with "Purge Components" at the top and "Close"
 * at the bottom. The form keeps references to the library loader and reporter it was given, so
 * both must outlive it; a click on Purge hands them to PurgeComponents. Retranslate sets every
 * visible text and runs again on each language change.
 */
#include "app/windows/ImportantNoteForm.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace orvan {

ImportantNoteForm::ImportantNoteForm(LibraryLoader& libraries, Reporter& reporter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint), libraries_(libraries),
      reporter_(reporter)
{
    setObjectName("TrnReleaseNoteForm");
    notice_ = new QTextBrowser(this);
    purge_ = new QPushButton(this);
    purge_->setObjectName("PurgeComponents");
    close_ = new QPushButton(this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(purge_);
    // The stretch pushes Close to the bottom of the column, away from Purge.
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(notice_, 1);
    layout->addLayout(buttons);
    setFixedSize(520, 260);
    // Enter and the first focus belong to "Close": "Purge Components" removes files and must be
    // chosen on purpose.
    purge_->setAutoDefault(false);
    close_->setDefault(true);
    // Focus given to the dialog itself is passed on to Close rather than to Purge.
    setFocusProxy(close_);
    close_->setFocus();
    connect(purge_, &QPushButton::clicked, this, [this] { PurgeComponents(libraries_, reporter_); });
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
    Retranslate();
}

void ImportantNoteForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QDialog::changeEvent(event);
}

void ImportantNoteForm::Retranslate()
{
    setWindowTitle(tr("Important Note"));
    // The button name quoted in this notice is a separate string from the button's own text, so a
    // translation has to keep the two equal.
    notice_->setHtml(tr("<p><b>Important Note</b></p>"
                        "<p>This is an early public release of ORVAN 3D Scanner. Some of its components "
                        "may not work on some computers.</p>"
                        "<p>The desktop integration components (the file properties and thumbnails of "
                        "scan and model files) can be removed from this computer with the button "
                        "<b>Purge Components</b> on the right.</p>"));
    purge_->setText(tr("Purge Components"));
    close_->setText(tr("Close"));
}

} // namespace orvan
