#pragma once
// Turns the download events into the window's notice label, progress bar and error boxes.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Downloader.h"
#include "update/MessageBoxes.h"
#include "update/ScoutView.h"

namespace orvan::update {

// bytes_so_far / total_bytes × 100 rounded to the nearest integer, halves to even, within
// 0..100; none when the total is unknown (0).
std::optional<int> DownloadPercent(int64_t bytes_so_far, int64_t total_bytes);

// "Progress 12 kb of 300 kb"; "Progress 12 kb" when the total is unknown (0).
std::string DownloadProgressText(int64_t bytes_so_far, int64_t total_bytes);

class ScoutDownloadEvents : public DownloadEvents {
public:
    ScoutDownloadEvents(ScoutView& view, MessageBoxes& boxes) : view_(view), boxes_(boxes) {}

    // Off: a failed connection shows no box here; the caller says it in its own words.
    void SetConnectErrorBox(bool shown) { connectErrorBox_ = shown; }
    // A failure of the download was shown in a box.
    bool FailureShown() const { return failureShown_; }

    void OnProgress(int file_index, int64_t bytes_so_far, int64_t total_bytes) override;
    void OnDone() override;
    void OnConnectError() override;
    void OnError(int code) override;
    void OnErrorInfo(int code, const std::string& text) override;
    // The user's "Cancel" (or closing the window) on the view.
    bool Cancelled() const override { return view_.CancelRequested(); }

private:
    void ShowFailure(const std::string& text);

    ScoutView& view_;
    MessageBoxes& boxes_;
    bool connectErrorBox_ = true;
    bool failureShown_ = false;
};

} // namespace orvan::update
