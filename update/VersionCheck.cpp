#include "update/VersionCheck.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "update/DownloadProgress.h"
#include "update/ScoutSettings.h"
#include "update/ScoutTexts.h"

namespace orvan::update {
namespace fs = std::filesystem;
namespace {

// Removes the version file when the check ends, however it ends.
class RemoveOnExit {
public:
    explicit RemoveOnExit(fs::path path) : path_(std::move(path)) {}
    ~RemoveOnExit()
    {
        std::error_code ignored;
        if (fs::is_regular_file(path_, ignored))
            fs::remove(path_, ignored);
    }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    fs::path path_;
};

// Reads at most kVersionFileMaxBytes; false when the file cannot be opened or read.
bool ReadVersionText(const fs::path& path, std::string& text)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<char> buffer(kVersionFileMaxBytes);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (in.bad())
        return false;
    text.assign(buffer.data(), static_cast<size_t>(in.gcount()));
    return true;
}

} // namespace

CheckResult RunVersionCheck(ScoutSession& session, Downloader& downloader, ScoutView& view,
                            MessageBoxes& boxes)
{
    try {
        const fs::path folder = UpdateFolder(session);
        const fs::path version_path = folder / kVersionFileName;
        fs::create_directories(folder);
        // A file left by an earlier, interrupted check must not pass for a fresh download.
        std::error_code ignored;
        if (fs::is_regular_file(version_path, ignored))
            fs::remove(version_path);
        RemoveOnExit remove_version_file(version_path);

        // One box per failed check: a failed connection is told by the check's own warning, any
        // other failure of the download by its box alone.
        ScoutDownloadEvents events(view, boxes);
        events.SetConnectErrorBox(false);
        DownloadItem item{ServerUrl(session.server, kVersionFilePath), folder.string()};
        item.max_bytes = static_cast<int64_t>(kVersionFileMaxBytes);
        item.timeout_s = kVersionFileTimeout_s;
        downloader.Copy(item, events);
        view.SetProgress(0);
        if (view.CancelRequested())
            return {CheckOutcome::Cancelled, "the check was cancelled"};
        const bool arrived = fs::exists(version_path);
        if (!arrived) {
            if (!events.FailureShown())
                boxes.Show(BoxKind::Warning, kNoConnection);
            return {CheckOutcome::NoVersionFile, "the version file did not arrive"};
        }

        std::string text;
        if (!ReadVersionText(version_path, text)) {
            boxes.Show(BoxKind::Error, kVersionFileIoError);
            return {CheckOutcome::Unreadable, "the version file cannot be read"};
        }
        VersionFile published;
        std::string error;
        if (!ParseVersionFile(text, published, error))
            throw std::runtime_error(error);
        session.published = published;
        if (session.installed_release >= published.package_release)
            return {CheckOutcome::UpToDate, {}};
        view.SetNotice(NoticeLabelText(published.notice));
        view.SetRelease(ReleaseLabelText(published.package_release));
        return {CheckOutcome::UpdateAvailable, {}};
    } catch (const std::exception& e) {
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return {CheckOutcome::Failed, e.what()};
    }
}

void FinishVersionCheck(const CheckResult& result, ScoutView& view, MessageBoxes& boxes)
{
    switch (result.outcome) {
    case CheckOutcome::UpToDate:
    case CheckOutcome::Unreadable:
        boxes.Show(BoxKind::Plain, kUpToDate);
        view.Close();
        break;
    case CheckOutcome::NoVersionFile:
    case CheckOutcome::Cancelled:
        view.Close();
        break;
    case CheckOutcome::UpdateAvailable:
    case CheckOutcome::Failed:
        break;
    }
}

} // namespace orvan::update
