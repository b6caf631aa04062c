#include "app/shell/WindowReporter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

#include "app/shell/ProgressPanel.h"
#include "app/shell/ReportTexts.h"

namespace orvan {

void WindowReporter::Attach(const std::array<QLabel*, 4>& statusLabels, ProgressPanel* panel)
{
    labels_ = statusLabels;
    panel_ = panel;
}

void WindowReporter::ShowStatus(StatusField field, const std::string& text)
{
    const int index = static_cast<int>(field) - 1;
    if (index < 0 || index >= 4 || labels_[static_cast<size_t>(index)] == nullptr)
        return;
    QLabel* label = labels_[static_cast<size_t>(index)];
    reported_[static_cast<size_t>(index)] = text;
    // A field shows what fits; the whole text is its tooltip.
    const QString shown = ReportText(text);
    label->setText(shown);
    label->setToolTip(shown.trimmed());
    // Drawn at once, so that a step that does not return to the event loop still shows what it
    // does; but not more than four times a second: each immediate draw composes the whole window
    // around the 3D view, and a file read's texts came fast enough to cost more than the read.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDrawn_ >= std::chrono::milliseconds(250)) {
        lastDrawn_ = now;
        label->repaint();
    } else {
        label->update();
    }
}

void WindowReporter::RetranslateStatus()
{
    for (size_t i = 0; i < labels_.size(); ++i)
        if (labels_[i] != nullptr && reported_[i]) {
            const QString shown = ReportText(*reported_[i]);
            labels_[i]->setText(shown);
            labels_[i]->setToolTip(shown.trimmed());
        }
}

void WindowReporter::BeginProgress()
{
    if (panel_ != nullptr)
        panel_->Begin();
}

void WindowReporter::ReportProgress(const std::string&, const std::string& message, int percent)
{
    ShowStatus(StatusField::AppMessage, message);
    if (panel_ != nullptr)
        panel_->Report(percent);
}

void WindowReporter::EndProgress()
{
    if (panel_ != nullptr)
        panel_->End();
    if (onEnd_)
        onEnd_();
}

bool WindowReporter::CancelRequested() const
{
    return panel_ != nullptr ? panel_->CancelRequested() : cancelWithoutPanel_;
}

void WindowReporter::ClearCancel()
{
    cancelWithoutPanel_ = false;
    if (panel_ != nullptr)
        panel_->ClearCancel();
}

void WindowReporter::PumpMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

MessageAnswer WindowReporter::Ask(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    return boxes_->Ask(kind, text, buttons);
}

void WindowReporter::Pause(int duration_ms)
{
    if (!pauses_ || duration_ms <= 0)
        return;
    // The window keeps drawing during the wait; input waits until it is over.
    QEventLoop loop;
    QTimer::singleShot(duration_ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace orvan
