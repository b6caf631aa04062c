#pragma once
// "Export Scan" without its file dialog: the run conditions, the surface builds around the write,
// the textured rule, the texture picture, and ExportFile, which picks the writer by the file
// name's extension (case-sensitive) from one table.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/Reporter.h"
#include "export/ExportJob.h"

namespace orvan {

// Output modes of the 3D view that show the model texture ("Texture", "Texture + Scan Line").
inline constexpr int kOutputModeTexture = 3;
inline constexpr int kOutputModeTextureScanLine = 4;

// The wait after a writer so its last progress step can be seen.
inline constexpr int kExportEndPause_ms = 1000;

// What an export reads and calls beyond the scan itself.
struct ExportEnvironment {
    bool VideoLive = false;    // camera video is running
    bool PlayerActive = false; // the video player is running
    bool ModelTexturePresent = false;
    int OutputMode = 1;
    std::span<const uint8_t> modelTexture; // kModelTextureSide^2 RGB bytes when present
    SurfaceColour colour;
    // The points are millimetres (a calibrated scan); the formats that can say their unit say it.
    bool Millimetres = false;
    bool ViewDirty = false; // the 3D view's redraw request, set and cleared by the ".omd" row

    // BuildSurface(standardWinding); unset: the surface is written as it stands.
    std::function<void(bool standardWinding)> buildSurface;
    // Saves the packed model file for ".omd", with its own progress and completion texts;
    // unset: ".omd" fails.
    std::function<void(const std::string& path, Reporter& reporter)> saveModelFile;
};

// One row of the table from extension to writer.
struct ExportFormat {
    std::string_view extension; // compared case-sensitively
    std::string_view caption;   // shown in the status line before the writer runs
    void (*write)(const ExportJob& job, ExportEnvironment& env, Reporter& reporter);
};
std::span<const ExportFormat> ExportFormats();
// The row for a file name's extension, or nullptr.
const ExportFormat* FindExportFormat(std::string_view path);

// True when the export writes its texture picture: a model texture is loaded, the view shows it
// (output mode 3 or 4) and the extension is exactly ".obj", ".wrl" or ".dae".
bool IsTexturedExport(std::string_view path, const ExportEnvironment& env);

// Writes one file with the writer for its extension: BeginProgress, the caption, the writer,
// the 1000 ms wait, EndProgress. Another extension writes nothing. A writer's error ends the
// progress at once and goes on to the caller.
void ExportFile(const std::string& path, bool textured, const ScanData& scan, ExportEnvironment& env,
                Reporter& reporter);

enum class ExportOutcome {
    Refused,  // video running or nothing to export: told, nothing written
    Finished, // the writer ran (it may have been cancelled or told its own failure)
    Failed,   // "Export Failed" was shown
};

// The "Export Scan" button after its dialog chose path.
ExportOutcome ExportScan(ScanData& scan, const std::string& path, ExportEnvironment& env, Reporter& reporter);

} // namespace orvan
