#pragma once
// The player: opening a video file, play and pause, stop, slow playback and the end of the
// stream. File dialogs are the GUI's: these operations take the chosen path.

#include <string>

#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// "Open" after the dialog: stops the camera, closes an open file, opens `path` and starts it.
void OpenVideoFile(Scanner& scanner, VideoSource& source, Reporter& reporter, const std::string& path);
void ClosePlayerFile(Scanner& scanner, VideoSource& source);
void TogglePlayerPause(Scanner& scanner, VideoSource& source, Reporter& reporter);
// "Play" button and the position slider gaining the focus.
void PressPlay(Scanner& scanner, VideoSource& source, Reporter& reporter);
void PlayerPositionFocused(Scanner& scanner, VideoSource& source, Reporter& reporter);
// "Stop": closes the file, asking first while a scan session runs.
void PressPlayerStop(Scanner& scanner, VideoSource& source, Reporter& reporter);
// "Slow": one tenth of normal speed, or back.
void ToggleSlowPlayback(Scanner& scanner, VideoSource& source);
void OnPlayerEndOfStream(Scanner& scanner, VideoSource& source);

} // namespace orvan
