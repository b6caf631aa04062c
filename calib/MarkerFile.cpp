#include "calib/MarkerFile.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"
#include "core/TextTokenReader.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;

void AppendMarker(std::string& out, const TMarkerLine& m)
{
    for (double v : {m.XA, m.YA, m.ZA, m.XB, m.YB, m.ZB}) {
        out += ' ';
        AppendE23(out, v);
    }
    out += "\r\n";
}

// Shows the loaded markers in the controls: Z edits, captions and the sweep direction item.
void ShowLoadedMarkers(int32_t sweepDirection, MarkerSet& markers)
{
    markers.MarkerLeftSet = true;
    markers.MarkerMiddleSet = true;
    markers.MarkerRightSet = true;
    for (size_t i = 0; i < markers.MarkerLines.size(); ++i) {
        markers.ZEditTexts[2 * i] = GeneralFloat8(markers.MarkerLines[i].ZA);
        markers.ZEditTexts[2 * i + 1] = GeneralFloat8(markers.MarkerLines[i].ZB);
    }
    if (sweepDirection == 1) {
        markers.ButtonCaptions = {"Marker Left Set", "Marker Middle Set", "Marker Right Set"};
        markers.SweepDirectionItem = 0;
    } else {
        markers.ButtonCaptions = {"Marker Top Set", "Marker Middle Set", "Marker Bottom Set"};
        markers.SweepDirectionItem = 1;
    }
}

// Reads the whole file into sweepDirection and markers, which the caller applies only when this
// succeeds. A value that is not a finite number makes the file damaged.
bool ParseMarkerText(std::string_view text, int32_t& sweepDirection, MarkerSet& markers, std::string& error)
{
    TextTokenReader reader(text);
    int32_t first = 0;
    int32_t third = 0;
    int32_t fourth = 0;
    if (!reader.ReadInt(first, "the first integer") ||
        !reader.ReadInt(sweepDirection, "the sweep direction") || !reader.ReadInt(third, "integer") ||
        !reader.ReadInt(fourth, "integer")) {
        error = reader.Error();
        return false;
    }
    for (TMarkerLine& m : markers.MarkerLines) {
        for (double* v : {&m.XA, &m.YA, &m.ZA, &m.XB, &m.YB, &m.ZB}) {
            if (!reader.ReadReal(*v, "a marker value")) {
                error = reader.Error();
                return false;
            }
            if (!std::isfinite(*v)) {
                error = "line " + std::to_string(reader.Line()) + ": a marker value is not a finite number";
                return false;
            }
        }
        reader.NextLine();
    }
    return true;
}

// A marker file is a few hundred bytes; a name that points at something huge is read only as
// far as a marker file could reach, which then reads as a malformed file.
constexpr size_t kMarkerFileMaxBytes = 64 * 1024;

bool ReadMarkerFileText(const fs::path& path, std::string& text)
{
    // Only regular files: a pipe would wait for a writer and a device might never end.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    text.resize(kMarkerFileMaxBytes);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

} // namespace

std::string MarkerFileText(int32_t sweepDirection, const MarkerSet& markers)
{
    std::string out = "1 ";
    AppendInt(out, sweepDirection);
    out += " 1 1";
    for (const TMarkerLine& m : markers.MarkerLines)
        AppendMarker(out, m);
    return out;
}

fs::path DefaultMarkerFilePath(const fs::path& dataFolder)
{
    return dataFolder / "data" / "mcf";
}

bool HasMarkerFileExtension(const fs::path& path)
{
    const std::string name = path.filename().string();
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string_view ext(name.data() + dot, name.size() - dot);
    return ext == ".mcf" || ext == ".MCF";
}

MarkerFileResult WriteMarkerFile(const fs::path& path, int32_t sweepDirection, const MarkerSet& markers,
                                 Reporter& reporter, const char* writeFailedText)
{
    std::error_code ec;
    AtomicFileWriter out(path.string());
    if (fs::is_directory(path, ec) || !out.Open()) {
        reporter.Tell(MessageKind::Error, kMarkerSaveOpenFailed);
        return MarkerFileResult::OpenFailed;
    }
    if (!out.Write(MarkerFileText(sweepDirection, markers)) || !out.Commit()) {
        reporter.Tell(MessageKind::Error, writeFailedText);
        return MarkerFileResult::Failed;
    }
    return MarkerFileResult::Done;
}

bool ReadMarkerText(std::string_view text, int32_t& sweepDirection, MarkerSet& markers, std::string& error)
{
    // Read into copies: a damaged text changes nothing.
    int32_t direction = 0;
    MarkerSet read = markers;
    if (!ParseMarkerText(text, direction, read, error))
        return false;
    sweepDirection = direction;
    markers = std::move(read);
    ShowLoadedMarkers(sweepDirection, markers);
    return true;
}

MarkerFileResult ReadMarkerFile(const fs::path& path, int32_t& sweepDirection, MarkerSet& markers,
                                Reporter& reporter, std::string* readError)
{
    std::string text;
    if (!ReadMarkerFileText(path, text)) {
        reporter.Tell(MessageKind::Error, kMarkerLoadOpenFailed);
        return MarkerFileResult::OpenFailed;
    }
    std::string error;
    if (ReadMarkerText(text, sweepDirection, markers, error))
        return MarkerFileResult::Done;
    if (readError)
        *readError = path.filename().string() + ", " + error;
    return MarkerFileResult::Failed;
}

MarkerFileResult SaveDefaultMarkerFile(const fs::path& dataFolder, int32_t sweepDirection,
                                       const MarkerSet& markers, Reporter& reporter)
{
    const fs::path path = DefaultMarkerFilePath(dataFolder);
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return WriteMarkerFile(path, sweepDirection, markers, reporter, kMarkerSaveOpenFailed);
}

MarkerFileResult LoadDefaultMarkerFile(const fs::path& dataFolder, bool videoSourceActive,
                                       int32_t& sweepDirection, MarkerSet& markers, Reporter& reporter)
{
    if (!videoSourceActive)
        return MarkerFileResult::Ignored;
    std::string error;
    const MarkerFileResult result =
        ReadMarkerFile(DefaultMarkerFilePath(dataFolder), sweepDirection, markers, reporter, &error);
    if (result == MarkerFileResult::Failed)
        reporter.Tell(MessageKind::Error, "Invalid marker configuration file " + error);
    return result;
}

MarkerFileResult SaveMarkerFile(const fs::path& path, int32_t sweepDirection, const MarkerSet& markers,
                                Reporter& reporter)
{
    return WriteMarkerFile(path, sweepDirection, markers, reporter, kMarkerSaveFailed);
}

MarkerFileResult LoadMarkerFile(const fs::path& path, int32_t& sweepDirection, MarkerSet& markers,
                                Reporter& reporter)
{
    if (!HasMarkerFileExtension(path))
        return MarkerFileResult::Ignored;
    const MarkerFileResult result = ReadMarkerFile(path, sweepDirection, markers, reporter);
    if (result == MarkerFileResult::Failed)
        reporter.Tell(MessageKind::Error, kMarkerLoadFailed);
    return result;
}

} // namespace orvan
