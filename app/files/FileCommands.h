#pragma once
// The window's file commands: "Open Scan", "Save Scan", "Export Scan" and "Image Capture". Each
// runs its dialog and hands the chosen path to the session layer, which reads or writes with
// the progress panel and "Cancel"; the window only shows the result.

#include <functional>
#include <span>
#include <string>

#include "app/AppContext.h"
#include "app/shell/FileDialogs.h"

class QImage;

namespace orvan {

struct Image;

inline constexpr const char* kSnapshotTitle = "Save Snap Shot Frame";
inline constexpr const char* kSnapshotFilter = "Snap Shot (*.bmp)|*.bmp|";
inline constexpr const char* kSnapshotFailed = "Unable to Save Snap Shot";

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

    // Each returns true when it read or wrote a file.
    bool OpenScan();
    // Opens path as from the dialog (the file named on the command line).
    bool OpenScanPath(const std::string& path);
    bool SaveScan();
    bool ExportScan();
    bool ImageCapture();

private:
    void Changed();

    AppContext& context_;
    FileDialogs& dialogs_;
    FileCommandHooks hooks_;
};

} // namespace orvan
