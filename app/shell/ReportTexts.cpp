/*
 * Holds the English report patterns that have variable parts and passes them to
 * TranslateWithPatterns under the context orvan::ReportTexts. ReportText is the entry point for
 * status and box texts, and ReportTextPatterns exposes the same table. The patterns are tried in
 * table order and the first whose fixed parts match the trimmed text is used, so order decides
 * between overlapping patterns.
 */
#include "app/shell/ReportTexts.h"

#include "app/shell/PatternTranslation.h"

namespace orvan {
namespace {

// QT_TRANSLATE_NOOP only marks the literal for the translation tools under this context and yields
// it unchanged, so the table holds the English source texts that translate() later looks up.
#define REPORT_PATTERN(text) QT_TRANSLATE_NOOP("orvan::ReportTexts", text)

// Texts made of a fixed part and a file name, a number or a reason. A pattern with a longer
// fixed part goes before one whose fixed part it starts with.
const char* const kPatterns[] = {
    REPORT_PATTERN("Texture Grab Stack Frame %1"),
    REPORT_PATTERN("Texture Saved to:%1"),
    REPORT_PATTERN("Saved BMP Texture File to: %1"),
    REPORT_PATTERN("Alert Sound Not Played: %1"),
    REPORT_PATTERN("Processing Scan Frame: %1"),
    REPORT_PATTERN("Processing Sample Frame %1"),
    REPORT_PATTERN("Video Size %1 x %2"),
    REPORT_PATTERN("Video Size %1x%2"),
    REPORT_PATTERN("Video Resolution Not Supported: %1"),
    REPORT_PATTERN("Recording Video:  Frame Count %1  Dropped Frames %2"),
    REPORT_PATTERN("Video Transcoding in Progress %1% Completed"),
    REPORT_PATTERN("Data Verification in Progress, %1% Completed"),
    REPORT_PATTERN("Frame %1 of %2"),
    REPORT_PATTERN("Saving %1 File to: %2"),
    REPORT_PATTERN("Saved %1 File to: %2"),
    REPORT_PATTERN("Not Saved: %1"),
    REPORT_PATTERN("OSC File Version Not Supported: %1"),
    REPORT_PATTERN("OMD File Version Not Supported: %1"),
    REPORT_PATTERN("Saving of OSC file Failed: %1"),
    REPORT_PATTERN("Opening of OSC file Failed: %1"),
    REPORT_PATTERN("Saving of OMD file Failed: %1"),
    REPORT_PATTERN("Opening of OMD file Failed: %1"),
    REPORT_PATTERN("Could Not Load General Settings File: %1"),
    REPORT_PATTERN("Could Not Save General Settings File: %1"),
    REPORT_PATTERN("Nothing read: \"%1\" does not end with .omd or .OMD"),
    REPORT_PATTERN(
        "\"%1\" Not Opened: only .osc or .OSC scan files and .omd or .OMD model files can be opened"),
    REPORT_PATTERN(
        "Not Exported: choose one of .obj .stl .dxf .wrl .xyz .raw .ply .dae .rib (lower case) for %1"),
    REPORT_PATTERN("Invalid marker configuration file %1"),
    REPORT_PATTERN("Error: %1"),
    REPORT_PATTERN("File Format %1 Not Supported"),
    REPORT_PATTERN("No Program Could Open This Address. Please Open It in Your Web Browser: %1"),
    REPORT_PATTERN("User Guide Opened: %1"),
    REPORT_PATTERN("The User Guide Could Not Be Opened. Please Open It by Hand: %1"),
    REPORT_PATTERN("Export Progress %1"),
    REPORT_PATTERN("%1 Export Header"),
    REPORT_PATTERN("%1 Export Vertices"),
    REPORT_PATTERN("%1 Export Indices"),
    REPORT_PATTERN("%1 Export Normals"),
    REPORT_PATTERN("%1 Export Texture"),
    REPORT_PATTERN("%1 Export Points"),
    REPORT_PATTERN("%1 File Export Completed: %2"),
    REPORT_PATTERN("%1 File Export Completed"),
    REPORT_PATTERN("%1 Export Completed"),
    REPORT_PATTERN("%1 File Save Progress"),
    REPORT_PATTERN("%1 File Loading Progress"),
    REPORT_PATTERN("%1 Uninstall of Utility Components Failed"),
    REPORT_PATTERN("%1 Is Not a Number"),
    REPORT_PATTERN("A Scan of %1 Frames from %2 Was Interrupted. Recover Scan?"),
    REPORT_PATTERN("A Scan of %1 Frame from %2 Was Interrupted. Recover Scan?"),
    REPORT_PATTERN("A Finished Scan of %1 Frames from %2 Was Not Saved. Recover Scan?"),
    REPORT_PATTERN("A Finished Scan of %1 Frame from %2 Was Not Saved. Recover Scan?"),
    REPORT_PATTERN("The Interrupted Scan Cannot Be Recovered: %1"),
    REPORT_PATTERN("File Not Found, Removed From Recent Files: %1"),
    REPORT_PATTERN("%1 Found"),
    REPORT_PATTERN("%1 Lost"),
};

#undef REPORT_PATTERN

} // namespace

QString ReportText(const std::string& text)
{
    // Example: "Frame 3 of 10" has no exact entry, so it passes over the earlier patterns and
    // matches "Frame %1 of %2", and 3 and 10 fill the translated pattern's places. A text such as
    // "Camera Found" with no entry reaches "%1 Found" with "Camera" as %1, and a text that matches
    // nothing comes back unchanged.
    return TranslateWithPatterns("orvan::ReportTexts", text, kPatterns);
}

std::span<const char* const> ReportTextPatterns()
{
    // The span covers the whole array, so its size follows the number of entries.
    return kPatterns;
}

} // namespace orvan
