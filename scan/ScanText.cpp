#include "scan/ScanText.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Reporter.h"
#include "core/Rounding.h"
#include "core/TextTokenReader.h"

namespace orvan {
namespace {

constexpr int32_t kThumbnailMarker = -19000;
constexpr int32_t kSeparator = -15000;
constexpr int32_t kModelTexturePictureSize = 2048;
// The shortest texture line: "0 0 0" and a one-byte line end.
constexpr int64_t kMinTextureLineBytes = 6;

int32_t SurfaceByte(double v, double scale, ScanTextKind kind)
{
    return kind == ScanTextKind::Scan ? RoundHalfUp(v * scale) : RoundHalfEven(v * scale);
}

// Reports progress when its value changed since the last report, and lets input run once.
class ProgressStep {
public:
    ProgressStep(Reporter& reporter, const ScanTextProgress& texts, int last)
        : reporter_(reporter), texts_(texts), last_(last)
    {
    }
    void Report(int percent)
    {
        if (percent == last_)
            return;
        last_ = percent;
        reporter_.ReportProgress(texts_.title, texts_.rowMessage, percent);
        reporter_.PumpMessages();
    }

private:
    Reporter& reporter_;
    const ScanTextProgress& texts_;
    int last_;
};

int RowPercent(int64_t y, int64_t total, int span)
{
    if (total <= 0)
        return 0;
    return RoundHalfEven(static_cast<double>(y) * span / static_cast<double>(total));
}

} // namespace

size_t MaxScanTextBytes(int64_t width, int64_t height)
{
    // Header, history line and thumbnail (under 1 MiB as written) fit in kMaxHeadTextBytes;
    // each cell has one texture line and at most one point line.
    const int64_t cells = std::max<int64_t>(width, 0) * std::max<int64_t>(height, 0);
    const double bound =
        static_cast<double>(kMaxHeadTextBytes) +
        static_cast<double>(kMaxTextureLineBytes + kMaxPointLineBytes) * static_cast<double>(cells);
    return static_cast<size_t>(std::min(bound, static_cast<double>(kMaxScanTextBytes)));
}

WriteOutcome WriteScanText(const ConstScanFileParts& parts, ScanTextKind kind, LineWriter& out, Reporter& reporter,
                           const ScanTextProgress& texts)
{
    const ScanData& scan = parts.scan;
    const ScanFileState& file = parts.file;
    const ScanGrid& g = scan.grid;
    const bool model = kind == ScanTextKind::Model;
    const int32_t width = scan.FrameWidth;
    const int32_t height = scan.FrameHeight;

    // Line 1: version, three spares, frame size, header spares and the device name. A calibrated
    // scan is version 2: a line with its unit and camera follows line 1.
    const bool calibrated = file.PointUnit == kPointUnitMillimetres;
    out.Int(calibrated ? 2 : 1);
    for (int i = 0; i < 3; ++i) {
        out.Blank();
        out.Int(0);
    }
    const int64_t line1[] = {height, width, file.HeaderSpare[0], 0, 0, file.HeaderSpare[1],
                             file.HeaderSpare[2], file.HeaderSpare[3]};
    for (int64_t v : line1) {
        out.Blank();
        out.Int(v);
    }
    out.Blank();
    out.Text(file.CaptureDeviceName);
    out.EndLine();
    if (calibrated) {
        out.Int(file.PointUnit);
        for (double v : file.Calibration) {
            out.Blank();
            out.E23(v);
        }
        out.EndLine();
    }

    // Line 2: view settings; the scan file adds the frame rate.
    out.Int(parts.view.PointSize);
    out.Blank();
    out.Int(parts.view.RenderMode);
    out.Blank();
    out.Int(parts.view.OutputMode);
    out.Blank();
    if (model) {
        out.Text("0 0 0");
    } else {
        out.E23(file.FrameRate);
        out.Text(" 0 0");
    }
    out.EndLine();

    // Line 3: the surface colour.
    const ColorEntity& surface = parts.colors[ColorEntityIndex::Surface];
    const int32_t colour[] = {SurfaceByte(surface.Red, 255, kind),   SurfaceByte(surface.Green, 255, kind),
                              SurfaceByte(surface.Blue, 255, kind),  SurfaceByte(surface.Alpha, 255, kind),
                              SurfaceByte(surface.Value5, 127, kind), SurfaceByte(surface.Value6, 255, kind)};
    for (int i = 0; i < 6; ++i) {
        if (i > 0)
            out.Blank();
        out.Int(colour[i]);
    }
    out.EndLine();

    // Model line 4: the soften history.
    if (model) {
        for (const SoftenHistoryEntry& entry : parts.soften.Entries) {
            if (entry[0] == NoValueInt)
                continue;
            for (int32_t v : entry)
                out.Text(v == 1 ? "1 " : "-1 ");
        }
        out.Int(NoValueInt);
        out.EndLine();
    }

    // Texture placement.
    out.Text("1 1 ");
    out.Int(file.ModelTextureSize.Width);
    out.Blank();
    out.Int(file.ModelTextureSize.Height);
    out.Blank();
    out.Int(model ? kModelTexturePictureSize : 0);
    out.Text(" 1 ");
    out.Int(file.TextureOffsetY);
    out.Blank();
    out.Int(file.TextureOffsetX);
    out.Blank();
    out.Int(file.TextureModeRecord);
    out.EndLine();

    // Thumbnail.
    out.IntLine(kThumbnailMarker, kThumbnailSize, kThumbnailSize);
    const std::vector<uint8_t>& thumb = file.ThumbnailImage;
    for (size_t i = 0; i < kThumbnailBytes; i += 3) {
        if (i + 2 < thumb.size())
            out.IntLine(thumb[i], thumb[i + 1], thumb[i + 2]);
        else
            out.Text("255 255 255\r\n");
    }
    if (!out.Ok())
        return WriteOutcome::Failed;

    ProgressStep progress(reporter, texts, 0);
    const int32_t rows = std::min(height, g.rows);
    const int32_t columns = std::min(width, g.columns);

    // Texture block: every cell of the frame. Cells beyond the allocated grid (never the case
    // for a scan in memory) are written as empty.
    for (int32_t y = 0; y < height; ++y) {
        progress.Report(RowPercent(y, height, 50));
        for (int32_t x = 0; x < width; ++x) {
            int32_t r = kResetColour, gr = kResetColour, b = kResetColour;
            if (y < rows && x < columns) {
                const size_t i = g.Index(x, y);
                r = g.TexR[i];
                gr = g.TexG[i];
                b = g.TexB[i];
            }
            if (!model && r == NoValueInt)
                out.Text("64 64 64\r\n");
            else
                out.IntLine(r, gr, b);
            if (!model && reporter.CancelRequested())
                return WriteOutcome::Cancelled;
        }
        if (!out.Ok())
            return WriteOutcome::Failed;
        if (model && reporter.CancelRequested())
            return WriteOutcome::Cancelled;
    }
    out.Int(kSeparator);
    out.EndLine();

    // Point block: one line per cell that holds a point.
    for (int32_t y = 0; y < rows; ++y) {
        progress.Report(50 + RowPercent(y, height, model ? 25 : 50));
        if (!model && reporter.CancelRequested())
            return WriteOutcome::Cancelled;
        const size_t first = g.Index(0, y);
        // The end of every point line of this row: the row, then the data flag.
        const std::string row = " " + std::to_string(y);
        const std::string measured = row + " 1\r\n";
        const std::string filled = row + " 2\r\n";
        for (int32_t x = 0; x < columns; ++x) {
            const size_t i = first + static_cast<size_t>(x);
            if (g.X[i] == NoValue)
                continue;
            out.G8Line(g.X[i], g.Y[i], g.Z[i], !model || g.HasData[i] ? measured : filled);
            if (model && reporter.CancelRequested())
                return WriteOutcome::Cancelled;
        }
        if (!out.Ok())
            return WriteOutcome::Failed;
    }
    return out.Flush() ? WriteOutcome::Done : WriteOutcome::Failed;
}

namespace {

// Reads one scan or model text into a fresh scan; see ReadScanText.
class ScanTextParser {
public:
    ScanTextParser(TextTokenReader& reader, ScanTextKind kind, Reporter& reporter, const ScanTextProgress& texts,
                   ScanTextReadResult& result)
        : r_(reader), kind_(kind), reporter_(reporter), texts_(texts), result_(result)
    {
    }

    bool Run(const ConstScanFileParts& current);

    ScanData scan;
    ScanFileState file;
    ViewSettings view;
    ColorEntity surface;
    SoftenHistory soften;

private:
    bool Fail() { return Fail(r_.Error()); }
    bool Fail(std::string reason)
    {
        // A text cut short by a failed read is explained by the read, not by what it lacks.
        std::string sourceError = r_.SourceError();
        result_.outcome = ReadOutcome::Damaged;
        result_.reason = sourceError.empty() ? std::move(reason) : std::move(sourceError);
        return false;
    }
    std::string At() const { return "line " + std::to_string(r_.Line()) + ": "; }
    bool Int(int32_t& v, const char* what) { return r_.ReadInt(v, what) || Fail(); }
    bool Real(double& v, const char* what) { return r_.ReadReal(v, what) || Fail(); }
    // A point with NAN or INF would reach every export.
    bool NotFinite(double x, double y)
    {
        const char* axis = !std::isfinite(x) ? "x" : !std::isfinite(y) ? "y" : "z";
        return Fail(At() + "a point's " + axis + " is not a finite number");
    }
    bool Skip(const char* what)
    {
        int32_t ignored = 0;
        return Int(ignored, what);
    }
    bool FrameSize(int32_t width, int32_t height);
    bool History();
    bool Points();

    TextTokenReader& r_;
    ScanTextKind kind_;
    Reporter& reporter_;
    const ScanTextProgress& texts_;
    ScanTextReadResult& result_;
};

// Empty when a file may declare this frame size, else why not.
std::string FrameSizeProblem(int32_t width, int32_t height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 1 || height < 1 || width > kMaxFrameSide || height > kMaxFrameSide)
        return "line 1: the frame size " + size + " is not a video frame size";
    if (int64_t{width} * height > kMaxFrameCells)
        return "line 1: the frame size " + size + " has more than the " + std::to_string(kMaxFrameCells) +
               " cells a scan can hold";
    return {};
}

bool ScanTextParser::FrameSize(int32_t width, int32_t height)
{
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (std::string problem = FrameSizeProblem(width, height); !problem.empty())
        return Fail(std::move(problem));
    const int64_t cells = int64_t{width} * height;
    // Refuse before allocating: a file shorter than its texture block cannot be whole.
    const uint64_t bytes = r_.TotalBytes();
    if (static_cast<int64_t>(bytes) < (cells - 1) * kMinTextureLineBytes)
        return Fail("the file is " + std::to_string(bytes) + " bytes, too short for the texture of a " +
                    size + " frame");
    return true;
}

bool ScanTextParser::History()
{
    // One line of five-value entries ended by NoValueInt. The end marker must be on this line:
    // without it the entries would run on into the lines after it.
    ResetSoftenHistory(soften);
    const int64_t line = r_.Line() + 1;
    r_.NextLine();
    for (size_t entry = 0;; ++entry) {
        int32_t first = 0;
        if (!Int(first, "a soften history value or -10000"))
            return false;
        if (r_.Line() != line)
            return Fail("line " + std::to_string(line) + ": the soften history has no end marker -10000");
        if (first == NoValueInt)
            break;
        SoftenHistoryEntry values{first};
        for (int k = 1; k < kSoftenHistoryValues; ++k) {
            if (!Int(values[static_cast<size_t>(k)], "a soften history value"))
                return false;
            if (r_.Line() != line)
                return Fail("line " + std::to_string(line) + ": a soften history entry has fewer than five values");
        }
        // The writer never stores more than the history holds; further entries are dropped.
        if (entry < soften.Entries.size())
            soften.Entries[entry] = values;
    }
    r_.NextLine();
    return true;
}

bool ScanTextParser::Points()
{
    ScanGrid& g = scan.grid;
    const bool model = kind_ == ScanTextKind::Model;
    // Only frame cells are written back: a point kept in the margin would be lost by the next
    // save, so it counts as outside.
    const auto width = static_cast<uint32_t>(scan.FrameWidth);
    const auto height = static_cast<uint32_t>(scan.FrameHeight);
    int64_t inFrame = 0, replaced = 0, outside = 0;
    int lastPercent = -1;
    int32_t lastRow = -1;
    while (!r_.AtEnd()) {
        double x = 0, y = 0, z = 0;
        int32_t row = 0, flag = 0;
        if (!Real(x, "a point's x") || !Real(y, "a point's y") || !Real(z, "a point's z") ||
            !Int(row, "a point's row") || !Int(flag, "a point's flag"))
            return false;
        if (!(std::isfinite(x) && std::isfinite(y) && std::isfinite(z)))
            return NotFinite(x, y);
        // Both formats place a point where their writers took it from.
        const int32_t cx = RoundHalfUp(x);
        const int32_t cy = RoundHalfUp(y);
        if (static_cast<uint32_t>(cx) < width && static_cast<uint32_t>(cy) < height) {
            const size_t i = g.Index(cx, cy);
            ++inFrame;
            // A second point for one cell replaces the first: a cell holds one point.
            replaced += g.X[i] != NoValue ? 1 : 0;
            g.X[i] = x;
            g.Y[i] = y;
            g.Z[i] = z;
            g.HasData[i] = flag == 1 ? 1 : 0;
        } else {
            ++outside;
        }
        if (row != 0) {
            // The percentage follows the row over the frame width, as files have always shown it.
            const int percent = std::clamp(50 + RowPercent(row, scan.FrameWidth, 50), 50, 100);
            if (percent != lastPercent) {
                lastPercent = percent;
                reporter_.ReportProgress(texts_.title, texts_.rowMessage, percent);
                reporter_.PumpMessages();
            }
        }
        if (model && row != lastRow) {
            lastRow = row;
            reporter_.PumpMessages();
        }
    }
    result_.points = inFrame - replaced;
    result_.pointsReplaced = replaced;
    result_.pointsOutside = outside;
    return true;
}

bool ScanTextParser::Run(const ConstScanFileParts& current)
{
    const bool model = kind_ == ScanTextKind::Model;
    int32_t version = 0;
    if (!Int(version, "the file version"))
        return false;
    if (version != 1 && version != 2) {
        result_.outcome = ReadOutcome::VersionNotSupported;
        result_.reason = "the file has version " + std::to_string(version) + "; versions 1 and 2 are supported";
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!Skip("a spare integer"))
            return false;
    reporter_.ReportProgress(texts_.title, texts_.firstMessage, 0);
    if (!model) {
        // The model reader runs inside OpenModelFile, which shows the progress panel itself.
        reporter_.BeginProgress();
        result_.progressBegun = true;
    }

    // Line 1: frame size, header spares, and the device name up to the end of the line.
    file = current.file;
    int32_t height = 0, width = 0;
    if (!Int(height, "the frame height") || !Int(width, "the frame width") ||
        !Int(file.HeaderSpare[0], "an integer") || !Skip("a spare integer") || !Skip("a spare integer") ||
        !Int(file.HeaderSpare[1], "an integer") || !Int(file.HeaderSpare[2], "an integer") ||
        !Int(file.HeaderSpare[3], "an integer"))
        return false;
    // The blank written before the name separates it from the numbers; it is not part of it.
    const std::string_view name = r_.RestOfLine();
    file.CaptureDeviceName = std::string(name.substr(std::min(name.find_first_not_of(' '), name.size())));
    // Version 2: the unit of the points and the camera of a calibrated scan.
    file.PointUnit = kPointUnitPixels;
    file.Calibration = {};
    if (version == 2) {
        if (!Int(file.PointUnit, "the unit of the points"))
            return false;
        if (file.PointUnit != kPointUnitMillimetres)
            return Fail("unknown unit of the points " + std::to_string(file.PointUnit));
        for (double& v : file.Calibration)
            if (!Real(v, "a camera calibration value"))
                return false;
    }
    if (!FrameSize(width, height))
        return false;

    scan.FrameWidth = width;
    scan.FrameHeight = height;
    scan.SurfaceTooLarge = current.scan.SurfaceTooLarge;
    AllocateScanGrid(scan, width + GridMargin, height + GridMargin);
    // The surface arrays are sized for the still empty grid: every surface build re-allocates
    // them for its points, so sizing them for the loaded points would only hold memory.
    AllocateSurface(scan);

    // Line 2: view settings; the scan file also has the frame rate.
    view = current.view;
    if (!Int(view.PointSize, "the point size") || !Int(view.RenderMode, "the render mode") ||
        !Int(view.OutputMode, "the output mode"))
        return false;
    if (model) {
        r_.NextLine();
    } else if (!Real(file.FrameRate, "the frame rate") || !Skip("a spare integer") || !Skip("a spare integer")) {
        return false;
    }

    // Line 3: the surface colour.
    surface = current.colors[ColorEntityIndex::Surface];
    double c[6];
    for (double& v : c)
        if (!Real(v, "a surface colour value"))
            return false;
    surface.Red = c[0] / 255;
    surface.Green = c[1] / 255;
    surface.Blue = c[2] / 255;
    surface.Alpha = c[3] / 255;
    surface.Value5 = c[4] / 127;
    surface.Value6 = c[5] / 255;

    soften = current.soften;
    if (model && !History())
        return false;

    // Texture placement.
    double ignoredReal = 0;
    if (!Skip("an integer") || !Real(ignoredReal, "a number") ||
        !Int(file.ModelTextureSize.Width, "the texture width") ||
        !Int(file.ModelTextureSize.Height, "the texture height") || !Skip("an integer") || !Skip("an integer") ||
        !Int(file.TextureOffsetY, "the texture offset") || !Int(file.TextureOffsetX, "the texture offset") ||
        !Int(file.TextureModeRecord, "the texture mode"))
        return false;

    // The thumbnail block is optional: without it these three were the first texture line.
    int32_t head[3];
    for (int32_t& v : head)
        if (!Int(v, "an integer"))
            return false;
    r_.NextLine();
    const bool thumbnail = head[0] == kThumbnailMarker;
    if (thumbnail) {
        const int64_t lines = int64_t{std::max(head[1], 0)} * std::max(head[2], 0);
        for (int64_t i = 0; i < lines; ++i)
            if (!r_.NextLine())
                break; // the text ended: the texture read reports it
    }

    // Texture block. A file without thumbnail has already given its first line, so its last
    // cell is not read (and the texture lands one cell early).
    ScanGrid& g = scan.grid;
    ProgressStep progress(reporter_, texts_, 0);
    for (int32_t y = 0; y < height; ++y) {
        progress.Report(RowPercent(y, height, 50));
        for (int32_t x = 0; x < width; ++x) {
            if (!thumbnail && x == width - 1 && y == height - 1)
                break;
            const size_t i = g.Index(x, y);
            if (!Int(g.TexR[i], "a texture value") || !Int(g.TexG[i], "a texture value") ||
                !Int(g.TexB[i], "a texture value"))
                return false;
        }
        if (model)
            reporter_.PumpMessages();
    }

    int32_t separator = 0;
    if (!Int(separator, "the separator -15000"))
        return false;
    if (separator != kSeparator)
        return Fail("line " + std::to_string(r_.Line()) + ": expected the separator -15000, found \"" +
                    std::to_string(separator) + "\"");
    r_.NextLine();

    if (!Points())
        return false;
    if (std::string sourceError = r_.SourceError(); !sourceError.empty())
        return Fail(std::move(sourceError));
    result_.outcome = ReadOutcome::Loaded;
    return true;
}

} // namespace

namespace {

ScanTextReadResult ReadScanText(const ScanFileParts& parts, TextTokenReader& reader, ScanTextKind kind,
                                Reporter& reporter, const ScanTextProgress& texts)
{
    ScanTextReadResult result;
    ScanTextParser parser(reader, kind, reporter, texts, result);
    if (!parser.Run(parts))
        return result;
    parts.scan = std::move(parser.scan);
    parts.file = std::move(parser.file);
    parts.view = parser.view;
    parts.colors[ColorEntityIndex::Surface] = parser.surface;
    parts.soften = parser.soften;
    return result;
}

} // namespace

ScanTextReadResult ReadScanText(const ScanFileParts& parts, std::string_view text, ScanTextKind kind,
                                Reporter& reporter, const ScanTextProgress& texts)
{
    TextTokenReader reader(text);
    return ReadScanText(parts, reader, kind, reporter, texts);
}

ScanTextReadResult ReadScanText(const ScanFileParts& parts, TextSource& text, ScanTextKind kind,
                                Reporter& reporter, const ScanTextProgress& texts, size_t windowBytes)
{
    TextTokenReader reader(text, windowBytes);
    return ReadScanText(parts, reader, kind, reporter, texts);
}

ReadOutcome ReadScanTextFrameSize(std::string_view head, int32_t& width, int32_t& height, std::string& reason)
{
    TextTokenReader r(head);
    int32_t version = 0, ignored = 0;
    if (!r.ReadInt(version, "the file version")) {
        reason = r.Error();
        return ReadOutcome::Damaged;
    }
    if (version != 1 && version != 2) {
        reason = "the file has version " + std::to_string(version) + "; versions 1 and 2 are supported";
        return ReadOutcome::VersionNotSupported;
    }
    if (!r.ReadInt(ignored, "a spare integer") || !r.ReadInt(ignored, "a spare integer") ||
        !r.ReadInt(ignored, "a spare integer") || !r.ReadInt(height, "the frame height") ||
        !r.ReadInt(width, "the frame width")) {
        reason = r.Error();
        return ReadOutcome::Damaged;
    }
    reason = FrameSizeProblem(width, height);
    return reason.empty() ? ReadOutcome::Loaded : ReadOutcome::Damaged;
}

std::string LoadSummary(const ScanTextReadResult& result)
{
    std::string s = std::to_string(result.points) + " points loaded";
    if (result.pointsOutside > 0)
        s += "; " + std::to_string(result.pointsOutside) + " points outside the frame were skipped";
    if (result.pointsReplaced > 0)
        s += "; " + std::to_string(result.pointsReplaced) + " points replaced an earlier point of their cell";
    return s;
}

} // namespace orvan
