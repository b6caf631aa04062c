#pragma once
// The "Update" button: download the setup program (within its size and time limits), verify
// it against the digest that the version file published, and start a private copy of it. The
// user may cancel the download through the view.

#include <functional>

#include "core/Downloader.h"
#include "update/InstallerLauncher.h"
#include "update/MessageBoxes.h"
#include "update/ScoutSession.h"
#include "update/ScoutView.h"

namespace orvan::update {

struct UpdateServices {
    Downloader& downloader;
    InstallerLauncher& launcher;
    std::function<bool()> scanner_running; // true while the scanner program is open
};

enum class UpdateOutcome {
    ScannerRunning,     // told to close the scanner first; nothing downloaded
    InstallerStarted,   // window closed
    LaunchFailed,       // the desktop could not open it (system text shown); window closed
    InstallFileMissing, // window closed
    Rejected,           // digest or file name wrong ("Update Failed"); window stays open
    Cancelled,          // the user stopped the download; nothing started, window stays open
    Failed,             // anything else ("Update Failed"); window stays open
};

UpdateOutcome RunUpdate(ScoutSession& session, UpdateServices& services, ScoutView& view,
                        MessageBoxes& boxes);

// Pauses of the update flow, so that each step can be read.
inline constexpr int kStepPause_ms = 250;
inline constexpr int kAfterDownloadPause_ms = 650;
inline constexpr int kBeforeInstallPause_ms = 50;

} // namespace orvan::update
