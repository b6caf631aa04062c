#include "cli/ScanSetup.h"

#include <algorithm>
#include <cstdio>

#include "acquire/BmpFolderSource.h"
#include "acquire/LineFinder.h"
#include "calib/MarkerFile.h"
#include "cli/FrameInput.h"
#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"

namespace orvan::cli {

namespace {

int32_t ParseIntIn(const std::string& text, const char* option, int32_t lo, int32_t hi)
{
    int32_t v = 0;
    if (!ParseInt(text, v) || v < lo || v > hi)
        throw UsageError(std::string("--") + option + " takes a whole number from " + std::to_string(lo) + " to " +
                         std::to_string(hi) + ", not '" + text + "'");
    return v;
}

double ParseRealIn(const std::string& text, const char* option, double lo, double hi)
{
    double v = 0.0;
    if (!ParseReal(text, v) || !(v >= lo && v <= hi))
        throw UsageError(std::string("--") + option + " takes a number from " + GeneralFloat8(lo) + " to " +
                         GeneralFloat8(hi) + ", not '" + text + "'");
    return v;
}

} // namespace

const char* const kSceneOptionsHelp =
    "  --size WxH        picture size in pixels (720x576)\n"
    "  --frames N        number of frames (300)\n"
    "  --object NAME     sphere, box, cylinder or sphere-on-box (sphere)\n"
    "  --sweep DIR       vertical (laser line across the columns) or horizontal (vertical)\n"
    "  --noise SIGMA     sensor noise per colour channel in 8-bit levels (2)\n"
    "  --wobble DEG      amplitude of the laser's angle wobble in degrees (3)\n"
    "  --seed N          seed of the noise, texture and wobble (1)\n";
int32_t ParseSweepOption(const std::string& text)
{
    if (text == "vertical")
        return kSweepVertical;
    if (text == "horizontal")
        return kSweepHorizontal;
    throw UsageError("--sweep takes vertical or horizontal, not '" + text + "'");
}

int32_t ParseBandOption(const std::string& text)
{
    if (text == "wide")
        return kBandWide;
    if (text == "mid")
        return kBandMid;
    if (text == "narrow")
        return kBandNarrow;
    throw UsageError("--band takes wide, mid or narrow, not '" + text + "'");
}

int32_t ParseIsolationOption(const std::string& text)
{
    return ParseIntIn(text, "isolation", 0, 255);
}

void ParseFinderOptions(const Options& options, bool hasTexture, FrameScanOptions& scan)
{
    if (auto finder = options.Value("finder")) {
        if (!ParseLineFinderOption(*finder, scan.line_finder))
            throw UsageError("--finder takes brightness, laser-colour or laser-minus-texture, not '" +
                             *finder + "'");
    }
    if (auto laser = options.Value("laser")) {
        if (!ParseLaserColourOption(*laser, scan.laser_colour))
            throw UsageError("--laser takes red, green or blue, not '" + *laser + "'");
    }
    if (scan.line_finder == kFinderLaserMinusTexture && !hasTexture)
        throw UsageError(
            "--finder laser-minus-texture needs --texture FIRST..LAST: the frames with the laser off");
}

ScanArea ParseAreaOption(const std::string& text)
{
    int32_t v[4] = {0, 0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i == 3;
        if (last != (comma == std::string::npos) || !ParseInt(text.substr(start, comma - start), v[i]))
            throw UsageError("--area takes four whole numbers X1,Y1,X2,Y2, not '" + text + "'");
        start = comma + 1;
    }
    if (v[0] < -1 || v[1] < -1 || v[2] < -1 || v[3] < -1)
        throw UsageError("--area takes pixel positions (X1 = -1 for the whole frame), not '" + text + "'");
    return ScanArea{v[0], v[1], v[2], v[3]};
}

FrameRange ParseFrameRangeOption(const std::string& text, const char* option)
{
    const size_t dots = text.find("..");
    FrameRange range;
    if (dots == std::string::npos || !ParseInt(text.substr(0, dots), range.first) ||
        !ParseInt(text.substr(dots + 2), range.last) || range.first < 0 || range.last < range.first)
        throw UsageError(std::string("--") + option + " takes FIRST..LAST, two frame numbers with FIRST <= LAST, not '" +
                         text + "'");
    return range;
}

tools::SceneOptions ParseSceneOptions(const Options& options)
{
    tools::SceneOptions o;
    if (auto size = options.Value("size")) {
        const size_t x = size->find('x');
        if (x == std::string::npos)
            throw UsageError("--size takes WIDTHxHEIGHT, not '" + *size + "'");
        o.width = ParseIntIn(size->substr(0, x), "size", 64, 8192);
        o.height = ParseIntIn(size->substr(x + 1), "size", 64, 8192);
    }
    if (auto frames = options.Value("frames"))
        o.frame_count = ParseIntIn(*frames, "frames", 1, 100000);
    if (auto object = options.Value("object")) {
        if (!tools::ParseSceneObject(*object, o.object))
            throw UsageError("--object takes sphere, box, cylinder or sphere-on-box, not '" + *object + "'");
    }
    if (auto sweep = options.Value("sweep"))
        o.sweep_direction = ParseSweepOption(*sweep);
    if (auto noise = options.Value("noise"))
        o.noise_sigma = ParseRealIn(*noise, "noise", 0.0, 50.0);
    if (auto wobble = options.Value("wobble"))
        o.wobble_deg = ParseRealIn(*wobble, "wobble", 0.0, 10.0);
    if (auto seed = options.Value("seed"))
        o.seed = static_cast<uint64_t>(ParseIntIn(*seed, "seed", 0, 2147483647));
    o.lit = options.Flag("lit");
    // A lit room is scanned with the texture subtracted: its first frames are laser-off ones.
    if (o.lit)
        o.laser_off_frames = std::min(kLitLaserOffFrames, o.frame_count - 1);
    o.jpeg = options.Flag("jpeg");
    return o;
}

bool LoadMarkers(const std::filesystem::path& path, Scanner& scanner, int32_t& sweep, std::string& error)
{
    SilentReporter quiet; // the reasons below say more than the message boxes would
    std::string reason;
    switch (ReadMarkerFile(path, sweep, scanner.markers, quiet, &reason)) {
    case MarkerFileResult::Done:
        return true;
    case MarkerFileResult::OpenFailed:
        error = "cannot open marker file " + path.string();
        return false;
    default:
        // The reason names the file and the line.
        error = std::string(kMarkerLoadFailed) + ": " + (reason.empty() ? path.string() : reason);
        return false;
    }
}

bool ScanBmpFolder(const std::filesystem::path& frames, const std::filesystem::path& markerFile,
                   FrameScanOptions options, Scanner& scanner, Reporter& reporter, FrameScanSummary& summary,
                   int32_t& sweep, std::string& error)
{
    int32_t fileSweep = 0;
    if (!LoadMarkers(markerFile, scanner, fileSweep, error))
        return false;
    if (options.sweep_direction == 0) {
        if (fileSweep != kSweepVertical && fileSweep != kSweepHorizontal) {
            error = "marker file " + markerFile.string() + " gives sweep direction " + std::to_string(fileSweep) +
                    "; choose one with --sweep";
            return false;
        }
        options.sweep_direction = fileSweep;
    }
    sweep = options.sweep_direction;
    std::unique_ptr<FrameSource> source = OpenFrameInput(frames, error);
    if (!source)
        return false;
    FrameHooks hooks; // no motor, sound, overlays or preview here
    return ScanFrames(scanner, *source, options, reporter, hooks, summary, error);
}

bool ScanInputSession(const std::filesystem::path& input, const std::filesystem::path& markerFile,
                      ScanRunOptions options, Scanner& scanner, Reporter& reporter, ScanRunResult& result,
                      int32_t& sweep, std::string& error)
{
    int32_t fileSweep = 0;
    if (!LoadMarkers(markerFile, scanner, fileSweep, error))
        return false;
    if (options.scan.sweep_direction == 0) {
        if (fileSweep != kSweepVertical && fileSweep != kSweepHorizontal) {
            error = "marker file " + markerFile.string() + " gives sweep direction " + std::to_string(fileSweep) +
                    "; choose one with --sweep";
            return false;
        }
        options.scan.sweep_direction = fileSweep;
    }
    sweep = options.scan.sweep_direction;
    std::unique_ptr<FrameSource> source = OpenFrameInput(input, error);
    if (!source)
        return false;
    options.file_name = input.filename().string();
    IndicatorSignals indicators; // no overlays or sound here
    return RunScanSession(scanner, *source, options, reporter, indicators, result, error);
}

int64_t WriteCellPointsXyz(const ScanData& scan, const std::filesystem::path& path, std::string& error)
{
    AtomicFileWriter out(path.string());
    if (!out.Open()) {
        error = out.Error();
        return -1;
    }
    const ScanGrid& g = scan.grid;
    std::string buffer;
    int64_t points = 0;
    bool written = true;
    for (int32_t y = 0; written && y < scan.FrameHeight && y < g.rows; ++y) {
        for (int32_t x = 0; x < scan.FrameWidth && x < g.columns; ++x) {
            const size_t i = g.Index(x, y);
            if (!g.HasPoint(i))
                continue;
            AppendGeneralFloat8(buffer, g.X[i]);
            buffer += ' ';
            AppendGeneralFloat8(buffer, g.Y[i]);
            buffer += ' ';
            AppendGeneralFloat8(buffer, g.Z[i]);
            buffer += "\r\n";
            ++points;
        }
        if (buffer.size() > (1u << 20)) {
            written = out.Write(buffer);
            buffer.clear();
        }
    }
    if (!written || !out.Write(buffer) || !out.Commit()) {
        error = out.Error();
        return -1;
    }
    return points;
}

std::string FormatScanSummary(const FrameScanSummary& s, int32_t sweep)
{
    char text[512];
    std::snprintf(text, sizeof text,
                  "frames:             %d\n"
                  "frames accumulated: %d\n"
                  "cells with depth:   %d\n"
                  "%s %lld\n",
                  s.frames, s.frames_accumulated, s.cells_with_depth,
                  sweep == kSweepVertical ? "rejected columns:  " : "rejected rows:     ", static_cast<long long>(s.rejected));
    return text;
}

} // namespace orvan::cli
