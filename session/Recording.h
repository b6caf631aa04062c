#pragma once
// Recording the camera video to an AVI file: registering the file name (with the preallocated
// capture file), the "Record" button, and the source's recording events.

#include <functional>
#include <optional>
#include <string>

#include "acquire/VideoEvents.h"
#include "acquire/VideoSource.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// The preallocated capture file and the recording used when no name was registered.
std::string PreallocFilePath(const std::string& dataFolder);
std::string DefaultRecordingPath(const std::string& dataFolder);
std::string VideoFolder(const std::string& dataFolder);

// Asks the GUI's save dialog for a file name (nullopt: cancelled).
using ChooseFile = std::function<std::optional<std::string>()>;

// "Set File Name": makes sure the preallocated file exists (asking first), then registers the
// name chooseFile returns.
void SetRecordingFileName(Scanner& scanner, VideoSource& source, Reporter& reporter, const ChooseFile& chooseFile);
// "Record": starts a recording, or stops the running one.
void PressRecord(Scanner& scanner, VideoSource& source, Reporter& reporter);

// The source's recording events.
void OnRecordingEvent(Scanner& scanner, VideoSource& source, Reporter& reporter, RecordingEvent event,
                      int percent);

} // namespace orvan
