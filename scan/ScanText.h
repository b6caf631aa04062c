#pragma once
// The text shared by scan files and model files: writing and reading the header lines, the
// thumbnail, the texture block and the point block. The two formats differ in a few lines and
// rules, chosen by ScanTextKind. ScanFile.h and ModelFile.h are the public faces.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/LineWriter.h"
#include "scan/ScanFileParts.h"
#include "core/TextTokenReader.h"
#include "scan/FrameSizeLimit.h" // the largest frame a file may declare

namespace orvan {

class Reporter;

enum class ScanTextKind { Scan, Model };

// Largest plain text a reader accepts.
inline constexpr size_t kMaxScanTextBytes = size_t{1} << 30;
// The longest lines the writers produce: a texture line of three int32 values, and a point
// line of three reals of at most 15 characters each, a row below kMaxFrameSide and the flag.
inline constexpr int64_t kMaxTextureLineBytes = 3 * 11 + 2 + 2;
inline constexpr int64_t kMaxPointLineBytes = 3 * 15 + 3 + 5 + 2 + 2;
// Room for everything before the texture block: the lines up to the thumbnail (a long device
// name included) and the thumbnail itself (under 1 MiB).
inline constexpr int64_t kMaxHeadTextBytes = int64_t{4} << 20;
// Upper bound of the plain text the writers produce for one width x height scan or model.
size_t MaxScanTextBytes(int64_t width, int64_t height);

// Progress texts of one writer or reader.
struct ScanTextProgress {
    const char* title;
    const char* firstMessage; // with the 0 and 100 reports
    const char* rowMessage;   // with the reports in between
};

enum class WriteOutcome { Done, Cancelled, Failed };

// Writes the whole text into out. Progress and cancellation as the kind's writer does them;
// the caller has reported 0 and called BeginProgress.
WriteOutcome WriteScanText(const ConstScanFileParts& parts, ScanTextKind kind, LineWriter& out, Reporter& reporter,
                           const ScanTextProgress& texts);

enum class ReadOutcome { Loaded, VersionNotSupported, Damaged };

struct ScanTextReadResult {
    ReadOutcome outcome = ReadOutcome::Damaged;
    std::string reason;          // for Damaged: what and where
    bool progressBegun = false;  // BeginProgress was called (the caller ends it)
    int64_t points = 0;          // points the loaded scan holds (one per cell)
    int64_t pointsOutside = 0;   // points skipped because their cell lies outside the frame
    int64_t pointsReplaced = 0;  // points that replaced an earlier point of the same cell
};

// Reads text into the parts. They are changed only when the whole text was read (outcome
// Loaded); otherwise they are left exactly as they were.
ScanTextReadResult ReadScanText(const ScanFileParts& parts, std::string_view text, ScanTextKind kind,
                                Reporter& reporter, const ScanTextProgress& texts);
// The same, pulling the text from a source (a file read block by block) through a window of
// windowBytes. A failed read makes the text Damaged with the source's reason.
ScanTextReadResult ReadScanText(const ScanFileParts& parts, TextSource& text, ScanTextKind kind,
                                Reporter& reporter, const ScanTextProgress& texts,
                                size_t windowBytes = TextTokenReader::kDefaultWindowBytes);

// Reads the version and the frame size from the start of a text (line 1 is enough), with the
// same checks as ReadScanText. Loaded when both are fine.
ReadOutcome ReadScanTextFrameSize(std::string_view head, int32_t& width, int32_t& height, std::string& reason);

// The status text after a load: points, and points skipped when there were any.
std::string LoadSummary(const ScanTextReadResult& result);

} // namespace orvan
