/*
 * Carries out the window's file commands on the shared AppContext. Each command first passes
 * NoJobRunning, and opening and closing also pass the unsaved-work question. The dialog then runs
 * through Choose, which starts in the folder given by DialogStartFolder and remembers the chosen
 * one in folders_. The session call runs while a RunningJob keeps jobRunning_ set, with the
 * progress panel's Cancel turned off around open and save. A successful open or save is added to
 * the recent files, and stateChanged tells the window to redraw.
 */
#include "app/files/FileCommands.h"

#include <filesystem>

#include <QImage>

#include "core/BmpImage.h"
#include "session/ExportDialogRules.h"
#include "session/ExportScanSteps.h"
#include "session/OpenScanSteps.h"
#include "session/RecentFiles.h"
#include "session/SaveScanSteps.h"
#include "session/UnsavedWork.h"

namespace orvan {

Image ImageFromQImage(const QImage& picture)
{
    // Converting first gives one known pixel layout whatever the source format. For example a
    // pixel of red 10, green 20, blue 30 becomes the bytes 30, 20, 10, 255.
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    Image image(argb.width(), argb.height());
    for (int y = 0; y < argb.height(); ++y) {
        // ARGB32 is B, G, R, A in memory on little-endian machines, as the Image keeps it.
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            uint8_t* p = image.Pixel(x, y);
            p[0] = static_cast<uint8_t>(qBlue(row[x]));
            p[1] = static_cast<uint8_t>(qGreen(row[x]));
            p[2] = static_cast<uint8_t>(qRed(row[x]));
            // Alpha is always written as opaque, whatever the source held.
            p[3] = 255;
        }
    }
    return image;
}

FileCommands::FileCommands(AppContext& context, FileDialogs& dialogs, FileCommandHooks hooks)
    : context_(context), dialogs_(dialogs), hooks_(std::move(hooks))
{
}

void FileCommands::Changed()
{
    if (hooks_.stateChanged)
        hooks_.stateChanged();
}

std::optional<std::string> FileCommands::Choose(FileDialogRequest& request, bool save)
{
    // The start folder is worked out afresh for every dialog from the remembered folders and the
    // data folder.
    request.folder = DialogStartFolder(folders_, context_.dataFolder);
    std::optional<std::string> path = save ? dialogs_.Save(request) : dialogs_.Open(request);
    // Only a confirmed choice updates the remembered folder; a cancelled dialog leaves it as it
    // was.
    if (path)
        RememberDialogChoice(folders_, *path);
    return path;
}

bool FileCommands::NoJobRunning() const
{
    // A refusal puts kFileJobRunning in the status line rather than failing silently.
    if (jobRunning_)
        context_.reporter.ShowStatus(StatusField::AppMessage, kFileJobRunning);
    return !jobRunning_;
}

namespace {

// Marks a file job as running for as long as it lives.
class RunningJob {
public:
    // Setting the flag in the constructor and clearing it in the destructor keeps it correct on
    // every return path, and also when the guarded call throws.
    explicit RunningJob(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningJob() { flag_ = false; }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

private:
    bool& flag_;
};

} // namespace

bool FileCommands::OpenScan()
{
    if (!NoJobRunning() || !MayReplaceWork())
        return false;
    FileDialogRequest request;
    request.title = kOpenScanTitle;
    request.filter = kOpenScanFilter;
    const std::optional<std::string> path = Choose(request, false);
    if (!path)
        return false;
    return OpenScanPath(*path);
}

std::vector<std::string> FileCommands::RecentFiles() const
{
    return ReadRecentFiles(context_.dataFolder);
}

bool FileCommands::OpenRecent(const std::string& path)
{
    if (!NoJobRunning())
        return false;
    // A vanished file is taken off the list and reported before the unsaved-work question, so
    // nothing is asked about a file that cannot be opened.
    if (!std::filesystem::is_regular_file(std::filesystem::path(path))) {
        RemoveRecentFile(context_.dataFolder, path);
        context_.reporter.ShowStatus(StatusField::AppMessage, kRecentFileGone + path);
        Changed();
        return false;
    }
    if (!MayReplaceWork())
        return false;
    RememberDialogChoice(folders_, path);
    return OpenScanPath(path);
}

bool FileCommands::MayReplaceWork()
{
    switch (AskAboutUnsavedWork(context_.scanner, context_.reporter, UnsavedMoment::OpeningFile)) {
    // A Save that is cancelled or fails returns false, so the current work is not replaced.
    case UnsavedChoice::Save: return SaveScan();
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Stay: return false;
    }
    // Reached only for a value outside the three choices, which counts as staying.
    return false;
}

bool FileCommands::MayClose(const std::string& closeQuestion)
{
    Reporter& reporter = context_.reporter;
    // Without unsaved work, only the caller's own Yes/No question decides.
    if (!HasUnsavedWork(context_.scanner))
        return reporter.Ask(MessageKind::Confirmation, closeQuestion, MessageButtons::YesNo) == MessageAnswer::Yes;
    switch (AskAboutUnsavedWork(context_.scanner, reporter, UnsavedMoment::Closing)) {
    case UnsavedChoice::Save: return SaveScan();
    case UnsavedChoice::Discard: return true;
    case UnsavedChoice::Stay: return false;
    }
    return false;
}

bool FileCommands::OpenScanPath(const std::string& path)
{
    if (!NoJobRunning())
        return false;
    Scanner& scanner = context_.scanner;
    // Live video or an open player is stopped through the hook before the file is read.
    if (scanner.video.VideoLive || scanner.acquire.PlayerActive) {
        if (hooks_.stopVideo)
            hooks_.stopVideo();
    }
    if (hooks_.setCancelEnabled)
        hooks_.setCancelEnabled(false);
    bool ok = false;
    {
        // The job's scope ends before Cancel is turned back on and before Changed, so the window
        // redraws with no job marked as running.
        const RunningJob job(jobRunning_);
        ok = orvan::OpenScanPath(scanner, path, context_.reporter);
    }
    if (hooks_.setCancelEnabled)
        hooks_.setCancelEnabled(true);
    // Only a successful open is recorded; Changed runs either way, so a failed open still
    // refreshes the window.
    if (ok)
        AddRecentFile(context_.dataFolder, path);
    Changed();
    return ok;
}

bool FileCommands::SaveScan()
{
    FileDialogRequest request;
    request.title = kSaveScanTitle;
    request.filter = kSaveScanFilter;
    request.typeExtension = &SaveFilterExtension;
    request.defaultExtension = kScanExtension;
    return Save(std::move(request));
}

bool FileCommands::SaveModel()
{
    FileDialogRequest request;
    request.title = kSaveModelTitle;
    request.filter = kSaveModelFilter;
    request.typeExtension = &SaveModelFilterExtension;
    request.defaultExtension = kModelExtension;
    return Save(std::move(request));
}

bool FileCommands::Save(FileDialogRequest request)
{
    Scanner& scanner = context_.scanner;
    if (!NoJobRunning() || !CanSaveScan(scanner, context_.reporter))
        return false;
    const std::optional<std::string> chosen = Choose(request, true);
    if (!chosen)
        return false;
    // The path is passed through WithSaveExtension with the request's default extension. That
    // path, not the raw choice, is the one written and recorded.
    const std::string path = WithSaveExtension(*chosen, request.defaultExtension);
    if (hooks_.setCancelEnabled)
        hooks_.setCancelEnabled(false);
    bool ok = false;
    {
        const RunningJob job(jobRunning_);
        ok = SaveScanPath(scanner, path, context_.reporter);
    }
    if (hooks_.setCancelEnabled)
        hooks_.setCancelEnabled(true);
    if (ok)
        AddRecentFile(context_.dataFolder, path);
    Changed();
    return ok;
}

bool FileCommands::ExportScan()
{
    Scanner& scanner = context_.scanner;
    Reporter& reporter = context_.reporter;
    if (!NoJobRunning())
        return false;
    // While video runs, export is refused with a warning box rather than a status text.
    if (scanner.video.VideoLive || scanner.acquire.PlayerActive) {
        reporter.Tell(MessageKind::Warning, "Please Close Video First");
        return false;
    }
    if (!scanner.scan.GridAllocated) {
        reporter.ShowStatus(StatusField::AppMessage, "Nothing To Export");
        return false;
    }
    FileDialogRequest request;
    request.title = kExportDialogTitle;
    request.filter = kExportDialogFilter;
    request.defaultExtension = kExportDialogDefaultExtension;
    request.typeExtension = &ExportFilterExtension;
    const std::optional<std::string> path = Choose(request, true);
    // The view is marked for a redraw after the dialog closes, whether or not a path was chosen.
    scanner.view.ViewDirty = true;
    if (!path)
        return false;
    ExportEnvironment env = ExportEnvironmentFor(scanner, reporter);
    // Without the hook, the environment keeps what ExportEnvironmentFor gave it. With the hook, an
    // empty span marks the texture as absent.
    if (hooks_.modelTexture) {
        env.modelTexture = hooks_.modelTexture();
        env.ModelTexturePresent = !env.modelTexture.empty();
    }
    // Here the job stays marked until the function returns, so Changed runs while jobRunning_ is
    // still set.
    const RunningJob job(jobRunning_);
    const ExportOutcome outcome = ExportScanPath(scanner, *path, env, reporter);
    Changed();
    // Any outcome other than Finished reports false.
    return outcome == ExportOutcome::Finished;
}

bool FileCommands::ImageCapture()
{
    // During a recording, or with no grab hook, the command does nothing and reports false.
    if (context_.scanner.recording.RecordingActive || !hooks_.grabLargeView)
        return false;
    // The picture is taken before the dialog covers the view.
    const Image picture = ImageFromQImage(hooks_.grabLargeView());
    FileDialogRequest request;
    request.title = kSnapshotTitle;
    request.filter = kSnapshotFilter;
    request.fileName = "*.bmp";
    request.defaultExtension = ".bmp";
    const std::optional<std::string> path = Choose(request, true);
    if (!path)
        return false;
    std::string error;
    // An empty picture or a failed write puts the writer's error text in the status line and shows
    // kSnapshotFailed in an error box.
    if (picture.Empty() || !WriteBmp24(*path, picture, &error)) {
        context_.reporter.ShowStatus(StatusField::AppMessage, error);
        context_.reporter.Tell(MessageKind::Error, kSnapshotFailed);
        return false;
    }
    return true;
}

} // namespace orvan
