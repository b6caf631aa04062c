#pragma once
// The scan file (.osc): one scan as plain text, version 1. The header with the frame size and
// capture settings, the 256 x 256 thumbnail, the texture colour of every pixel of the frame and
// every scanned point of the grid.

#include <string>
#include <string_view>

#include "scan/ScanFileParts.h"

namespace orvan {

class Reporter;

// Writes the scan in memory (its thumbnail as last built by BuildThumbnail) to path. The file
// is replaced only when complete: a cancelled or failed save leaves the previous file as it
// was. False when nothing was saved (the reporter has been told why, except on cancel).
bool SaveScanFile(const ConstScanFileParts& parts, const std::string& path, Reporter& reporter);

// Replaces the scan by the file's content. False when the file could not be opened, has
// another version or is damaged; the reporter has been told and the scan is unchanged.
bool LoadScanFile(const ScanFileParts& parts, const std::string& path, Reporter& reporter);
// The same from text already in memory.
bool LoadScanText(const ScanFileParts& parts, std::string_view text, Reporter& reporter);

// The whole scan file as text, without progress (tests, conversion).
std::string FormatScanFile(const ConstScanFileParts& parts);

} // namespace orvan
