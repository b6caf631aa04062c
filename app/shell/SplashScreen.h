#pragma once
// The splash window of the start: the logo picture, the step label and a progress bar. The
// main window reports its start-up steps through StartupProgress, which tests record.

#include <QWidget>

class QLabel;
class QProgressBar;

namespace orvan {

class StartupProgress {
public:
    virtual ~StartupProgress() = default;
    // Shows a step text and moves the bar to percent.
    virtual void Step(const QString& text, int percent) = 0;
    // The main window is shown: the splash goes.
    virtual void Finish() {}
};

class SplashScreen : public QWidget, public StartupProgress {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);
    // The step label takes the text and is drawn at once; then a 10 ms wait.
    void Step(const QString& text, int percent) override;
    void Finish() override { hide(); }
    QLabel* StepLabel() const { return step_; }
    QProgressBar* Bar() const { return bar_; }

private:
    QLabel* step_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

} // namespace orvan
