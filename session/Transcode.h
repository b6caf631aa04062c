#pragma once
// Transcoding the open video file, or a stretch of it, into a WMV file: the start and stop
// frames, the "Transcode" button and the source's re-encoding events.

#include <cstdint>
#include <string>

#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// The WMV file a transcode of `source` writes: same folder and name, extension ".wmv". A source
// that is a ".wmv" file itself gets " transcoded" added, so it is never overwritten while read.
std::string TranscodeTargetPath(const std::string& source);

void ResetTranscodeFrames(Scanner& scanner);
// "Start Frame" / "Stop Frame": the player position slider's position (only with an open file).
void SetTranscodeStartFrame(Scanner& scanner, int32_t position);
void SetTranscodeStopFrame(Scanner& scanner, int32_t position);
// "Settings": true when the GUI may show the compressor dialog.
bool PressTranscodeSettings(Scanner& scanner, Reporter& reporter);
// "Transcode": checks the frames, asks, and starts or stops the transcode.
void PressTranscode(Scanner& scanner, VideoSource& source, Reporter& reporter);
void StopTranscode(Scanner& scanner, VideoSource& source);

void OnTranscodeEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, TranscodeEvent event, int percent);

} // namespace orvan
