#pragma once
// The progress panel over the view area: a bar from 0 to 100, its percentage and "Cancel".
// Hidden until a long operation begins; "Cancel" only raises the flag the operation polls.

#include <QFrame>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvan {

class ProgressPanel : public QFrame {
    Q_OBJECT
public:
    explicit ProgressPanel(QWidget* parent = nullptr);

    void Begin();
    // The bar to percent and the label to "<percent>%". At exactly 100 the bar is set to its
    // maximum, one less, and its maximum again, so that it is drawn full.
    void Report(int percent);
    void End();

    bool CancelRequested() const { return cancel_; }
    void RequestCancel() { cancel_ = true; }
    void ClearCancel() { cancel_ = false; }

    QProgressBar* Bar() const { return bar_; }
    QLabel* Percent() const { return percent_; }
    QPushButton* CancelButton() const { return cancelButton_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    QProgressBar* bar_ = nullptr;
    QLabel* percent_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    bool cancel_ = false;
};

} // namespace orvan
