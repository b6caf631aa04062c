#include "update/UpdateFlow.h"

#include <filesystem>

#include "update/DownloadProgress.h"
#include "update/ScoutSettings.h"
#include "update/ScoutTexts.h"
#include "update/Sha256.h"

namespace orvan::update {
namespace fs = std::filesystem;
namespace {

void DownloadSetupProgram(const ScoutSession& session, Downloader& downloader, ScoutView& view,
                          MessageBoxes& boxes)
{
    try {
        view.SetProgress(0);
        view.SetNotice(kUpdateStarted);
        view.Wait(kStepPause_ms);
        view.SetNotice(kDownloadStarted);
        view.Wait(kStepPause_ms);
        view.SetNotice(kDownloadingUpdate);
        const fs::path folder = UpdateFolder(session);
        fs::create_directories(folder);
        ScoutDownloadEvents events(view, boxes);
        downloader.Copy({ServerUrl(session.server, kSetupProgramPath), folder.string()}, events);
        view.Wait(kAfterDownloadPause_ms);
    } catch (const std::exception&) {
        boxes.Show(BoxKind::Warning, kDownloadFailed);
    }
}

// Starts the setup program named by the version file, but only a plain file name in the update
// folder whose SHA-256 is the published one. A file that fails the check is deleted.
UpdateOutcome StartInstaller(const ScoutSession& session, InstallerLauncher& launcher, MessageBoxes& boxes)
{
    const std::string& name = session.published.setup_file_name;
    if (!IsPlainFileName(name)) {
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return UpdateOutcome::Rejected;
    }
    const fs::path path = fs::path(UpdateFolder(session)) / name;
    if (!fs::exists(path)) {
        boxes.Show(BoxKind::Warning, kInstallFileNotFound);
        return UpdateOutcome::InstallFileMissing;
    }
    const std::string digest = fs::is_regular_file(path) ? Sha256FileHex(path.string()) : std::string();
    if (digest.empty() || !DigestMatches(session.published.setup_digest, digest)) {
        std::error_code ignored;
        if (fs::is_regular_file(path, ignored))
            fs::remove(path, ignored);
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return UpdateOutcome::Rejected;
    }
    // Only now may it run: the owner gets the run bit, nobody else gains anything.
    fs::permissions(path, fs::perms::owner_exec, fs::perm_options::add);
    const int error_number = launcher.Open(path.string());
    if (error_number != 0) {
        ShowSystemError(boxes, error_number);
        return UpdateOutcome::LaunchFailed;
    }
    return UpdateOutcome::InstallerStarted;
}

} // namespace

UpdateOutcome RunUpdate(ScoutSession& session, UpdateServices& services, ScoutView& view, MessageBoxes& boxes)
{
    try {
        if (services.scanner_running && services.scanner_running()) {
            boxes.Show(BoxKind::Information, kCloseScanner);
            return UpdateOutcome::ScannerRunning;
        }
        view.ShowProgressBar();
        DownloadSetupProgram(session, services.downloader, view, boxes);
        view.Wait(kBeforeInstallPause_ms);
        const UpdateOutcome outcome = StartInstaller(session, services.launcher, boxes);
        if (outcome == UpdateOutcome::Rejected)
            return outcome;
        view.Close();
        return outcome;
    } catch (const std::exception&) {
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return UpdateOutcome::Failed;
    }
}

} // namespace orvan::update
