#pragma once
// The window's file commands: "Open Scan", "Save Scan", "Export Scan" and "Image Capture", the
// recent files and the questions about unsaved work. Each runs its dialog (starting in the scans
// folder of the data folder, then in the last folder used) and hands the chosen path to the
// session layer, which reads or writes with the progress panel and "Cancel"; the window only
// shows the result.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "app/AppContext.h"
#include "app/shell/FileDialogs.h"
#include "session/DialogFolders.h"

class QImage;

namespace orvan {

struct Image;

inline constexpr const char* kSnapshotTitle = "Save Snap Shot Frame";
inline constexpr const char* kSnapshotFilter = "Snap Shot (*.bmp)|*.bmp|";
inline constexpr const char* kSnapshotFailed = "Unable to Save Snap Shot";
inline constexpr const char* kRecentFileGone = "File Not Found, Removed From Recent Files: ";
inline constexpr const char* kFileJobRunning = "Please Wait Until the Current File Operation Completes";

// A picture of the window as the BMP writer takes it (alpha dropped).
Image ImageFromQImage(const QImage& picture);

struct FileCommandHooks {
    std::function<void()> stopVideo;                        // stop the camera or close the player
    std::function<void(bool)> setCancelEnabled;             // the progress panel's "Cancel"
    std::function<void()> stateChanged;                     // caption, pages and views to redraw
    std::function<QImage()> grabLargeView;                  // the picture of the large view
    std::function<std::span<const uint8_t>()> modelTexture; // empty when none is loaded
};

class FileCommands {
public:
    FileCommands(AppContext& context, FileDialogs& dialogs, FileCommandHooks hooks);

    // Each returns true when it read or wrote a file. "Open Scan" first offers to save unsaved
    // work.
    bool OpenScan();
    // Opens path as from the dialog (the file named on the command line), without a question.
    bool OpenScanPath(const std::string& path);
    bool SaveScan();
    // "Save Scan" with the model type first in the dialog's list: a bare name saves a model file.
    bool SaveModel();
    bool ExportScan();
    bool ImageCapture();

    // "Open Recent": the scan and model files opened or saved last, newest first, and the
    // opening of one of them (after the unsaved-work question). A file that has gone is taken
    // off the list and said so in the status line.
    std::vector<std::string> RecentFiles() const;
    bool OpenRecent(const std::string& path);

    // Before the window closes: with unsaved work "Save it?" (Yes saves and closes when saved, No
    // closes, Cancel stays); otherwise closeQuestion, Yes/No. True: close.
    bool MayClose(const std::string& closeQuestion);
    // Before another file replaces the one shown: the same question for unsaved work. True: go on.
    bool MayReplaceWork();

private:
    void Changed();
    // One file job at a time: the window goes on taking clicks while a file is read or written,
    // and an Open during a Save would replace the scan in the middle of its write. False (with a
    // status text) while one runs.
    bool NoJobRunning() const;
    bool Save(FileDialogRequest request);
    // Runs the dialog from the start folder and remembers the folder of the choice.
    std::optional<std::string> Choose(FileDialogRequest& request, bool save);

    AppContext& context_;
    FileDialogs& dialogs_;
    FileCommandHooks hooks_;
    DialogFolders folders_;
    bool jobRunning_ = false;
};

} // namespace orvan
