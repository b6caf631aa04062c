#include "shellext/FileProperties.h"

#include <filesystem>

#include "core/NumberText.h"
#include "core/Rounding.h"
#include "shellext/BoundedSource.h"
#include "shellext/InflateSource.h"
#include "shellext/MemorySource.h"
#include "shellext/RegularFileSource.h"

namespace orvan::shellext {
namespace {

constexpr int32_t kThumbnailMarker = -19000;

// Why a read failed: when the text stopped early because its source did (damaged packing, a
// bound reached), that is the reason rather than the missing number.
std::string ReasonOf(TextTokenReader& r)
{
    const std::string source = r.SourceError();
    return !source.empty() && r.AtEnd() ? source : r.Error();
}

bool SkipInts(TextTokenReader& r, int count)
{
    int32_t ignored = 0;
    for (int i = 0; i < count; ++i)
        if (!r.ReadInt(ignored))
            return false;
    return true;
}

bool SkipReals(TextTokenReader& r, int count)
{
    double ignored = 0;
    for (int i = 0; i < count; ++i)
        if (!r.ReadReal(ignored))
            return false;
    return true;
}

// Scale factors of a W x H block into a W x H picture: one-to-one except that the longer side
// is squeezed by the aspect ratio, as the page has always drawn it.
void ThumbnailScale(int32_t w, int32_t h, double& sx, double& sy)
{
    sx = 1.0;
    sy = 1.0;
    if (h <= w)
        sy = sy * h / w;
    else
        sx = sx * w / h;
}

bool ReadThumbnail(TextTokenReader& r, int32_t w, int32_t h, Picture& picture, std::string& error)
{
    if (w < 1 || h < 1 || w > kMaxThumbnailSide || h > kMaxThumbnailSide) {
        error = "line " + std::to_string(r.Line()) + ": thumbnail size " + std::to_string(w) + " x " +
                std::to_string(h) + " is out of range";
        return false;
    }
    // Each row is checked against the room its pixels may take, so that blanks without end
    // between them end the reading early.
    const uint64_t room = static_cast<uint64_t>(w) * static_cast<uint64_t>(h) * kMaxPixelTextBytes;
    const uint64_t end = r.Offset() + room;
    picture.width = w;
    picture.height = h;
    picture.bgra.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    double sx = 1.0, sy = 1.0;
    ThumbnailScale(w, h, sx, sy);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) {
            int32_t red = 0, green = 0, blue = 0;
            if (!r.ReadInt(red, "red") || !r.ReadInt(green, "green") || !r.ReadInt(blue, "blue")) {
                error = ReasonOf(r);
                return false;
            }
            const int32_t row = RoundHalfEven(y * sy);
            const int32_t column = RoundHalfEven(x * sx);
            uint8_t* p =
                picture.bgra.data() +
                (static_cast<size_t>(row) * static_cast<size_t>(w) + static_cast<size_t>(column)) * 4;
            p[0] = static_cast<uint8_t>(blue);
            p[1] = static_cast<uint8_t>(green);
            p[2] = static_cast<uint8_t>(red);
            p[3] = 255;
        }
        if (r.Offset() > end) {
            error = "line " + std::to_string(r.Line()) + ": the thumbnail block takes more than the " +
                    std::to_string(room) + " bytes of text its " + std::to_string(w) + " x " +
                    std::to_string(h) + " pixels may";
            return false;
        }
    }
    return true;
}

std::optional<FileProperties> Read(TextTokenReader& r, ScanFileKind kind, std::string& error)
{
    FileProperties p;
    auto fail = [&]() -> std::optional<FileProperties> {
        error = ReasonOf(r);
        return std::nullopt;
    };
    // Line 1: version, three skipped, height, width, six skipped, then the device name.
    if (!r.ReadInt(p.version, "version") || !SkipInts(r, 3) || !r.ReadInt(p.frameHeight, "frame height") ||
        !r.ReadInt(p.frameWidth, "frame width") || !SkipInts(r, 6))
        return fail();
    p.deviceName = std::string(r.RestOfLine());
    // Line 2: three skipped, the frame rate, two skipped.
    if (!SkipInts(r, 3) || !r.ReadReal(p.frameRate, "frame rate") || !SkipInts(r, 2))
        return fail();
    r.NextLine();
    // Line 3: the surface colour.
    if (!SkipReals(r, 6))
        return fail();
    r.NextLine();
    if (kind == ScanFileKind::Model)
        r.NextLine(); // the soften history
    // Texture line: two skipped, width, height, five skipped.
    if (!SkipInts(r, 2) || !r.ReadInt(p.textureWidth, "texture width") ||
        !r.ReadInt(p.textureHeight, "texture height") || !SkipInts(r, 5))
        return fail();
    r.NextLine();
    int32_t marker = 0, w = 0, h = 0;
    if (!r.ReadInt(marker, "thumbnail marker") || !r.ReadInt(w, "thumbnail width") ||
        !r.ReadInt(h, "thumbnail height"))
        return fail();
    if (r.Offset() > kMaxHeaderTextBytes) {
        error = "line " + std::to_string(r.Line()) + ": the header takes more than " +
                std::to_string(kMaxHeaderTextBytes) + " bytes";
        return std::nullopt;
    }
    if (marker == kThumbnailMarker) {
        Picture picture;
        if (!ReadThumbnail(r, w, h, picture, error))
            return std::nullopt;
        p.thumbnail = std::move(picture);
    }
    return p;
}

std::optional<FileProperties> ReadWith(TextTokenReader& r, ScanFileKind kind, std::string* error)
{
    std::string reason;
    auto p = Read(r, kind, reason);
    if (!p && error)
        *error = reason;
    return p;
}

std::optional<FileProperties> ReadWith(TextSource& text, ScanFileKind kind, std::string* error)
{
    // A small window: the header and thumbnail lines are short (a device name is cut at a
    // sixteenth of it, 4 KiB), and the desktop runs this for many files one after the other.
    constexpr size_t kWindowBytes = size_t{64} << 10;
    TextTokenReader r(text, kWindowBytes);
    return ReadWith(r, kind, error);
}

std::string LowerExtension(std::string_view path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext;
}

} // namespace

std::optional<FileProperties> ReadFileProperties(std::string_view text, ScanFileKind kind, std::string* error)
{
    TextTokenReader r(text);
    return ReadWith(r, kind, error);
}

std::optional<FileProperties> ReadStoredFileProperties(TextSource& stored, ScanFileKind kind,
                                                       std::string* error)
{
    const std::string limit = std::to_string(kMaxPropertyTextBytes);
    if (kind == ScanFileKind::Scan) {
        BoundedSource text(stored, kMaxPropertyTextBytes,
                           "the file takes more than " + limit +
                               " bytes before the end of its thumbnail block");
        return ReadWith(text, kind, error);
    }
    // Deflate needs hardly more bytes than the text it gives (a stored block adds 5 bytes to up
    // to 64 KiB), so the packed data is bounded like the text, with a little room.
    const uint64_t packedLimit = kMaxPropertyTextBytes + (uint64_t{64} << 10);
    BoundedSource packed(stored, packedLimit,
                         "the packed data takes more than " + std::to_string(packedLimit) +
                             " bytes before the end of its thumbnail block");
    InflateSource inflated(packed);
    BoundedSource text(inflated, kMaxPropertyTextBytes,
                       "the packed text holds more than " + limit +
                           " bytes before the end of its thumbnail block");
    return ReadWith(text, kind, error);
}

std::optional<FileProperties> ReadStoredFileProperties(std::string_view stored, ScanFileKind kind,
                                                       std::string* error)
{
    MemorySource source(stored);
    return ReadStoredFileProperties(source, kind, error);
}

ScanFileKind KindOfFile(std::string_view path)
{
    return LowerExtension(path) == ".omd" ? ScanFileKind::Model : ScanFileKind::Scan;
}

std::optional<FileProperties> ReadFilePropertiesFromDisk(const std::string& path, ScanFileKind kind,
                                                         std::string* error)
{
    RegularFileSource file;
    if (!file.Open(path)) {
        if (error)
            *error = file.Error();
        return std::nullopt;
    }
    return ReadStoredFileProperties(file, kind, error);
}

std::string DisplayDeviceName(std::string_view stored)
{
    std::string name;
    bool leading = true;
    for (const char c : stored) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 32 || u == 127)
            continue;
        if (leading && c == ' ')
            continue;
        leading = false;
        name += c;
    }
    return name;
}

std::vector<StatLine> StatLines(const FileProperties& p, ScanFileKind kind)
{
    auto size = [](int32_t a, int32_t b) { return std::to_string(a) + "x" + std::to_string(b); };
    return {
        {"", false},
        {kind == ScanFileKind::Model ? ".omd File Version:" : ".osc File Version:", true},
        {std::to_string(p.version & 0xFF), false},
        {"", false},
        {"Capture Device:", true},
        {DisplayDeviceName(p.deviceName), false},
        {"", false},
        {"Camera Resolution:", true},
        {size(p.frameWidth, p.frameHeight), false},
        {"", false},
        {"Frame Rate:", true},
        {GeneralFloat(p.frameRate, 4, 2), false},
        {"", false},
        {"Texture Size:", true},
        {size(p.textureWidth, p.textureHeight), false},
        {"", false},
        {"Scan Lines:", true},
        {"0", false},
        {"", false},
        {"Points:", true},
        {"0", false},
        {"", false},
        {"Triangles:", true},
        {"0", false},
        {"", false},
    };
}

} // namespace orvan::shellext
