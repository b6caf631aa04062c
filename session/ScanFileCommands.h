#pragma once
// "Open Scan" and "Save Scan" by the file's extension: a scan file (.osc) or a model file
// (.omd), with the reason of a failure (the text the core shows in the status line) handed back.

#include <string>

#include "core/Reporter.h"
#include "scan/ScanFileKind.h"
#include "session/Scanner.h"

namespace orvan {

// Loads a scan or model file into scanner. False with error set (the status text).
bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);
// Builds the thumbnail and saves the scan as a scan or model file, by extension.
bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);

} // namespace orvan
