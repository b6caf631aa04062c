#include "update/UpdateFlow.h"

#include <filesystem>

#include <unistd.h>

#include "update/DownloadProgress.h"
#include "update/ScoutSettings.h"
#include "update/ScoutTexts.h"
#include "update/SetupCopy.h"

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
        DownloadItem item{ServerUrl(session.server, kSetupProgramPath), folder.string()};
        item.max_bytes = session.setup_max_bytes;
        item.timeout_s = kSetupProgramTimeout_s;
        downloader.Copy(item, events);
        if (view.CancelRequested())
            return;
        view.Wait(kAfterDownloadPause_ms);
    } catch (const std::exception&) {
        boxes.Show(BoxKind::Warning, kDownloadFailed);
    }
}

// Starts the setup program named by the version file, but only a plain file name in the update
// folder whose SHA-256 is the published one, and only through a private copy of the bytes that
// were checked. A file that fails the check (or a link in its place) is deleted.
UpdateOutcome StartInstaller(const ScoutSession& session, InstallerLauncher& launcher, MessageBoxes& boxes)
{
    const std::string& name = session.published.setup_file_name;
    if (!IsPlainFileName(name)) {
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return UpdateOutcome::Rejected;
    }
    const SetupCopy copy = CopyVerifiedSetup(UpdateFolder(session), name, session.published.setup_digest);
    switch (copy.outcome) {
    case SetupCopyOutcome::Missing:
        boxes.Show(BoxKind::Warning, kInstallFileNotFound);
        return UpdateOutcome::InstallFileMissing;
    case SetupCopyOutcome::NotAFile:
    case SetupCopyOutcome::DigestMismatch: {
        // unlink removes a link itself, never what it points to, and leaves folders alone.
        const fs::path path = fs::path(UpdateFolder(session)) / name;
        ::unlink(path.c_str());
        boxes.Show(BoxKind::Error, kUpdateFailed);
        return UpdateOutcome::Rejected;
    }
    case SetupCopyOutcome::Copied:
        break;
    }
    const int error_number = launcher.Open(copy.path);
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
        if (view.CancelRequested()) {
            view.SetProgress(0);
            view.SetNotice(kDownloadCancelled);
            return UpdateOutcome::Cancelled;
        }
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
