#include "update/DownloadProgress.h"

#include "update/ScoutTexts.h"

namespace orvan::update {

std::optional<int> DownloadPercent(int64_t bytes_so_far, int64_t total_bytes)
{
    if (total_bytes <= 0)
        return std::nullopt;
    if (bytes_so_far <= 0)
        return 0;
    if (bytes_so_far >= total_bytes)
        return 100;
    // Exact integer rounding; only sizes beyond petabytes lose their lowest bits first.
    auto so_far = static_cast<uint64_t>(bytes_so_far);
    auto total = static_cast<uint64_t>(total_bytes);
    while (so_far > UINT64_MAX / 200) {
        so_far >>= 1;
        total >>= 1;
    }
    const uint64_t scaled = so_far * 100;
    auto percent = static_cast<int>(scaled / total);
    const uint64_t twice_rest = 2 * (scaled % total);
    if (twice_rest > total || (twice_rest == total && percent % 2 == 1))
        ++percent;
    return percent;
}

std::string DownloadProgressText(int64_t bytes_so_far, int64_t total_bytes)
{
    std::string text = "Progress " + std::to_string(bytes_so_far / 1024) + " kb";
    if (total_bytes > 0)
        text += " of " + std::to_string(total_bytes / 1024) + " kb";
    return text;
}

void ScoutDownloadEvents::OnProgress(int, int64_t bytes_so_far, int64_t total_bytes)
{
    view_.SetNotice(DownloadProgressText(bytes_so_far, total_bytes));
    if (const std::optional<int> percent = DownloadPercent(bytes_so_far, total_bytes))
        view_.SetProgress(*percent);
}

void ScoutDownloadEvents::OnDone()
{
    view_.SetNotice(kDownloadCompleted);
}

void ScoutDownloadEvents::ShowFailure(const std::string& text)
{
    failureShown_ = true;
    boxes_.Show(BoxKind::Error, text);
}

void ScoutDownloadEvents::OnConnectError()
{
    if (connectErrorBox_)
        ShowFailure(kFailedToConnect);
}

void ScoutDownloadEvents::OnError(int)
{
    ShowFailure(kFailedToDownload);
}

void ScoutDownloadEvents::OnErrorInfo(int code, const std::string& text)
{
    ShowFailure(kErrorCodePrefix + std::to_string(code) + " " + text);
}

} // namespace orvan::update
