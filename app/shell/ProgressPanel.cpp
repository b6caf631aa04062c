/*
 * Builds the hidden panel holding Cancel, the bar and the percentage, and shows, updates and hides
 * it. Begin, any number of Report calls and End bracket an operation, while the Cancel button sets
 * a flag that only ClearCancel resets.
 */
#include "app/shell/ProgressPanel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace orvan {

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName("ProgressPanel");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    cancelButton_ = new QPushButton(this);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setMinimumWidth(300);
    percent_ = new QLabel(QStringLiteral("0%"), this);
    percent_->setMinimumWidth(40);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(cancelButton_);
    layout->addWidget(bar_, 1);
    layout->addWidget(percent_);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { cancel_ = true; });
    Retranslate();
    bar_->hide();
    percent_->hide();
    hide();
}

void ProgressPanel::Begin()
{
    show();
    raise();
    bar_->setValue(0);
    bar_->show();
    percent_->show();
}

void ProgressPanel::Report(int percent)
{
    if (percent == 100) {
        bar_->setValue(bar_->maximum());
        bar_->setValue(bar_->maximum() - 1);
        bar_->setValue(bar_->maximum());
    } else {
        bar_->setValue(percent);
    }
    // repaint draws the widget now instead of queuing an update, so the new value appears without
    // waiting for the event loop.
    bar_->repaint();
    percent_->setText(QString::number(percent) + QLatin1Char('%'));
    percent_->repaint();
}

void ProgressPanel::End()
{
    // End leaves the cancel flag as it is; ClearCancel resets it.
    bar_->setValue(0);
    bar_->hide();
    percent_->hide();
    hide();
}

void ProgressPanel::changeEvent(QEvent* event)
{
    // On a language change the button text is set again before the base class handles the event.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QFrame::changeEvent(event);
}

void ProgressPanel::Retranslate()
{
    cancelButton_->setText(tr("Cancel"));
}

} // namespace orvan
