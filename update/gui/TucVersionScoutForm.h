#pragma once
// The update checker's one window: picture, headline, release and notice labels, progress bar,
// the "Update" button and, while the setup program downloads, "Cancel". It runs the check as
// soon as it is shown. Downloads run on a thread of their own while the window goes on
// handling its events; closing the window cancels them.

#include <atomic>

#include <QWidget>

#include "update/MessageBoxes.h"
#include "update/ScoutSession.h"
#include "update/ScoutView.h"
#include "update/ThreadedDownloader.h"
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
    bool CancelRequested() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void RunCheck();
    void UpdateClick();

    ScoutSession& session_;
    UpdateServices& services_;
    MessageBoxes& boxes_;
    // How long the window handles its events between looks at a running download.
    static constexpr int kEventSlice_ms = 20;
    ThreadedDownloader threaded_downloader_;
    std::atomic<bool> cancel_requested_{false};
    bool checked_ = false;
    QLabel* release_label_ = nullptr;
    QLabel* notice_label_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    QPushButton* update_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
};

} // namespace orvan::update
