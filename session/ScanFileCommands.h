#pragma once
// "Open Scan" and "Save Scan" by the file's extension: a scan file (.osc) or a model file
// (.omd), with the reason of a failure (the text the core shows in the status line) handed back.

#include <string>
#include <string_view>

#include "core/Reporter.h"
#include "scan/ModelFile.h"
#include "scan/ScanFile.h"
#include "scan/ScanFileKind.h"
#include "scan/ScanText.h"
#include "session/Scanner.h"

namespace orvan {

ScanFileParts ScanFilePartsOf(Scanner& scanner);
ConstScanFileParts ScanFilePartsOf(const Scanner& scanner);

// The scan and model file operations on the scanner's parts; a load that succeeds announces the
// new grid and texture.
bool SaveScanFile(const Scanner& scanner, const std::string& path, Reporter& reporter);
bool LoadScanFile(Scanner& scanner, const std::string& path, Reporter& reporter);
bool LoadScanText(Scanner& scanner, std::string_view text, Reporter& reporter);
std::string FormatScanFile(const Scanner& scanner);
bool WriteModelText(const Scanner& scanner, const std::string& path, Reporter& reporter);
bool ReadModelText(Scanner& scanner, const std::string& path, Reporter& reporter);
bool SaveModelFile(const Scanner& scanner, const std::string& path, Reporter& reporter);
bool OpenModelFile(Scanner& scanner, const std::string& path, Reporter& reporter);
bool ReadModelTextFrom(Scanner& scanner, std::string_view text, Reporter& reporter);
bool OpenModelBytes(Scanner& scanner, std::string_view packed, Reporter& reporter);
std::string FormatModelText(const Scanner& scanner);
WriteOutcome WriteScanText(const Scanner& scanner, ScanTextKind kind, LineWriter& out, Reporter& reporter,
                           const ScanTextProgress& texts);
ScanTextReadResult ReadScanText(Scanner& scanner, std::string_view text, ScanTextKind kind, Reporter& reporter,
                                const ScanTextProgress& texts);
ScanTextReadResult ReadScanText(Scanner& scanner, TextSource& text, ScanTextKind kind, Reporter& reporter,
                                const ScanTextProgress& texts,
                                size_t windowBytes = TextTokenReader::kDefaultWindowBytes);

// Loads a scan or model file into scanner. False with error set (the status text). A load
// clears the Adjust page's undo and the unsaved mark; a save clears the unsaved mark.
bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);
// Builds the thumbnail and saves the scan as a scan or model file, by extension.
bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);

} // namespace orvan
