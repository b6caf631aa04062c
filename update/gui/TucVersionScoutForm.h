#pragma once
// The update checker's one window: picture, headline, release and notice labels, progress bar
// and the "Update" button. It runs the check as soon as it is shown.

#include <QWidget>

#include "update/MessageBoxes.h"
#include "update/ScoutSession.h"
#include "update/ScoutView.h"
#include "update/UpdateFlow.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvan::update {

class TucVersionScoutForm : public QWidget, public ScoutView {
    Q_OBJECT

public:
    TucVersionScoutForm(ScoutSession& session, UpdateServices& services, MessageBoxes& boxes,
                        QWidget* parent = nullptr);

    // ScoutView: every change is painted at once.
    void SetNotice(const std::string& text) override;
    void SetRelease(const std::string& text) override;
    void SetProgress(int percent) override;
    void ShowProgressBar() override;
    void Wait(int duration_ms) override;
    void Close() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void RunCheck();
    void UpdateClick();

    ScoutSession& session_;
    UpdateServices& services_;
    MessageBoxes& boxes_;
    bool checked_ = false;
    QLabel* release_label_ = nullptr;
    QLabel* notice_label_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    QPushButton* update_button_ = nullptr;
};

} // namespace orvan::update
