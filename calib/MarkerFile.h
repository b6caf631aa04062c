#pragma once
// The marker configuration file: the sweep direction and the three marker lines, three text
// lines ended by CR LF. Line 1: "1 <SweepDirection> 1 1" and the six values of marker 0;
// lines 2 and 3: the six values of markers 1 and 2. Values are E23 texts after one space.
//
// The default file "data/mcf" under the data folder is written whenever the marker set is
// complete and read by "Use Previous"; named ".mcf" files by "Save Settings" / "Load Settings".
// Writers go through AtomicFileWriter: a failed write leaves the previous file as it was. Readers
// apply a file only when all of it reads: a damaged file leaves the markers as they were.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "calib/MarkerLines.h"
#include "core/Reporter.h"

namespace orvan {

inline constexpr const char* kMarkerSaveOpenFailed = "Saving of Marker Configuration File Failed";
inline constexpr const char* kMarkerSaveFailed = "Saving Marker Configuration File Failed";
inline constexpr const char* kMarkerLoadOpenFailed =
    "Loading of Previously Used Marker Configuration File Failed";
inline constexpr const char* kMarkerLoadFailed = "Opening Marker Configuration File Failed";

enum class MarkerFileResult {
    Done,       // written, or read completely
    OpenFailed, // the file could not be created or opened; nothing changed
    Failed,     // a write failed part-way (old file kept), or the content stopped part-way
    Ignored,    // not attempted ("Load Settings" with another extension, "Use Previous" without video)
};

// The exact file text.
std::string MarkerFileText(int32_t sweepDirection, const MarkerSet& markers);

// "data/mcf" under the data folder.
std::filesystem::path DefaultMarkerFilePath(const std::filesystem::path& dataFolder);

// True when the name ends in exactly ".mcf" or ".MCF".
bool HasMarkerFileExtension(const std::filesystem::path& path);

// Writes the file. A failure to create it reports kMarkerSaveOpenFailed; a failure while writing
// reports `writeFailedText` (both error boxes, OK).
MarkerFileResult WriteMarkerFile(const std::filesystem::path& path, int32_t sweepDirection,
                                 const MarkerSet& markers, Reporter& reporter,
                                 const char* writeFailedText = kMarkerSaveOpenFailed);

// Reads the file into sweepDirection and markers. When it cannot be opened:
// kMarkerLoadOpenFailed, nothing changes. When all of it reads (eighteen finite values), its
// values replace the old ones, all three markers are marked set, the Z edit texts, the button
// captions and the sweep direction item follow. A file that stops part-way or holds a value that
// is not a finite number changes nothing and returns Failed, leaving the reporting of that to the
// caller; `readError` (when given) receives the reason with the line.
MarkerFileResult ReadMarkerFile(const std::filesystem::path& path, int32_t& sweepDirection,
                                MarkerSet& markers, Reporter& reporter, std::string* readError = nullptr);

// The reading of ReadMarkerFile on a text in memory: true when all of it read and was applied;
// false with the reason (and the line) when it changed nothing.
bool ReadMarkerText(std::string_view text, int32_t& sweepDirection, MarkerSet& markers, std::string& error);

// Writes the default file (after the third marker is accepted and after "Using Calibrator").
// Creates the "data" folder when it is missing.
MarkerFileResult SaveDefaultMarkerFile(const std::filesystem::path& dataFolder, int32_t sweepDirection,
                                       const MarkerSet& markers, Reporter& reporter);

// "Use Previous": reads the default file, only while a video source is active. A read that
// stops part-way reports the reason of the failure as an error box.
MarkerFileResult LoadDefaultMarkerFile(const std::filesystem::path& dataFolder, bool videoSourceActive,
                                       int32_t& sweepDirection, MarkerSet& markers, Reporter& reporter);

// "Save Settings": write failures report kMarkerSaveFailed.
MarkerFileResult SaveMarkerFile(const std::filesystem::path& path, int32_t sweepDirection,
                                const MarkerSet& markers, Reporter& reporter);

// "Load Settings": ignores, without a message, a name whose extension is not exactly ".mcf" or
// ".MCF"; a read that stops part-way reports kMarkerLoadFailed.
MarkerFileResult LoadMarkerFile(const std::filesystem::path& path, int32_t& sweepDirection,
                                MarkerSet& markers, Reporter& reporter);

} // namespace orvan
