#pragma once
// The model file (.omd): the scan file's content plus the edit state that shapes the surface
// (the soften history and a flag per point telling measured points from patched ones), as
// plain text packed into one zlib stream.

#include <string>
#include <string_view>

#include "scan/ScanFileParts.h"

namespace orvan {

class Reporter;

// Writes the plain (unpacked) model text to path, replacing the file only when complete.
bool WriteModelText(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter);
// Replaces the scan by a plain model text file; the scan is unchanged when it fails.
bool ReadModelText(const ScanFileParts& parts, const std::string& path, Reporter& reporter);

// Writes the packed model file (called by the export dispatcher, which shows the progress
// panel). A cancelled or failed save leaves the previous file as it was.
bool SaveModelFile(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter);
// Opens a packed model file: unpacks it in memory (bounded) and reads it. Only the extensions
// ".omd" and ".OMD" are read. Shows and ends the progress panel.
bool OpenModelFile(const ScanFileParts& parts, const std::string& path, Reporter& reporter);

// The same from bytes in memory: plain text, or the packed file's bytes.
bool ReadModelTextFrom(const ScanFileParts& parts, std::string_view text, Reporter& reporter);
bool OpenModelBytes(const ScanFileParts& parts, std::string_view packed, Reporter& reporter);

// The whole plain model text, without progress (tests, conversion).
std::string FormatModelText(const ConstScanFileParts& parts);

} // namespace orvan
