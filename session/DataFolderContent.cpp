/*
 * Builds the default content of a new data folder in memory and writes each piece only where no
 * file exists yet. The alert sound, the globe and the logo are generated by code. The pictures are
 * drawn into an Image through SetPixel, which stores blue, green, red, alpha, and WriteJpeg
 * reorders those bytes into RGB. Files go to disk through WriteBytes or WriteJpeg, which put the
 * reason for a failure into the caller's error string. EnsureDataFolder makes the subfolders
 * first, because the files are written into them.
 */
#include "session/DataFolderContent.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "calib/MarkerFile.h"
#include "core/AtomicFileWriter.h"
#include "core/JpegImage.h"
#include "session/Scanner.h"
#include "session/SettingsCommands.h"
#include "tools/SyntheticCamera.h"

namespace orvan {
namespace {

// Appends the low bytes of value, least significant first (little-endian), as the WAV header
// needs: PutLe(out, 16, 2) appends 0x10, 0x00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Copies exactly four characters, so tag must hold at least four.
void PutTag(std::vector<uint8_t>& out, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

bool WriteBytes(const std::string& path, std::string_view bytes, std::string& error)
{
    // Open, Write and Commit run in order and stop at the first that fails; the reason then comes
    // from the writer's Error().
    AtomicFileWriter file(path);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    error = file.Error();
    return false;
}

bool WriteJpeg(const std::string& path, const Image& image, std::string& error)
{
    std::vector<uint8_t> rgb;
    // Three bytes per pixel, row by row from the top.
    rgb.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    for (int32_t y = 0; y < image.height; ++y)
        for (int32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = image.Pixel(x, y);
            // The Image keeps blue, green, red (see SetPixel), so the bytes are reversed into red,
            // green, blue.
            rgb.insert(rgb.end(), {p[2], p[1], p[0]});
        }
    if (WriteJpegRgb(path, rgb.data(), image.width, image.height, 90))
        return true;
    error = path + ": the picture could not be written";
    return false;
}

void SetPixel(Image& image, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b)
{
    // Points outside the picture are dropped, so the drawing code may overrun the edges.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return;
    uint8_t* p = image.Pixel(x, y);
    p[0] = b;
    p[1] = g;
    p[2] = r;
    // Alpha is set fully opaque.
    p[3] = 255;
}

// 5 x 7 block letters of the logo, one string per row, '#' set.
struct Glyph {
    char letter;
    const char* rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
};

} // namespace

std::vector<uint8_t> DefaultAlertSoundWav()
{
    constexpr uint32_t kRate = 22050;
    // 22050 * 3 / 10 = 6615 samples.
    constexpr uint32_t kSamples = kRate * 3 / 10; // 0.3 s
    std::vector<uint8_t> wav;
    // 44 header bytes plus two bytes per 16-bit sample.
    wav.reserve(44 + kSamples * 2);
    PutTag(wav, "RIFF");
    // The RIFF size counts everything after this field: the remaining 36 header bytes plus the
    // 13230 sample bytes.
    PutLe(wav, 36 + kSamples * 2, 4);
    PutTag(wav, "WAVE");
    PutTag(wav, "fmt ");
    // PCM format chunk: size 16, then format, channels, sample rate, byte rate (rate * 2 for
    // 16-bit mono), block align 2 and 16 bits per sample.
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2); // PCM
    PutLe(wav, 1, 2); // mono
    PutLe(wav, kRate, 4);
    PutLe(wav, kRate * 2, 4);
    PutLe(wav, 2, 2);
    PutLe(wav, 16, 2);
    PutTag(wav, "data");
    PutLe(wav, kSamples * 2, 4);
    for (uint32_t i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Two tones, 880 Hz then 1175 Hz, with soft edges so the loop does not click.
        const double frequency = i < kSamples / 2 ? 880.0 : 1175.0;
        // The envelope rises over the first 10 ms, falls over the last 10 ms and is capped at 1 in
        // between; the tone switches at sample 3307, half of 6615.
        const double edge = std::min({1.0, t / 0.01, (0.3 - t) / 0.01});
        // The max keeps the envelope from going negative; the peak is 0.4 of full scale, about
        // 13107.
        const double value = 0.4 * std::max(0.0, edge) * std::sin(2 * std::numbers::pi * frequency * t);
        // Casting to int16 and masking to 16 bits writes negative samples in two's complement, so
        // -1 becomes the bytes 0xFF 0xFF.
        PutLe(wav, static_cast<uint32_t>(static_cast<int16_t>(std::lround(value * 32767))) & 0xffff, 2);
    }
    return wav;
}

std::string DefaultMarkerFileText()
{
    MarkerSet markers;
    markers.MarkerLines = tools::CameraStartMarkers();
    return MarkerFileText(kSweepVertical, markers);
}

Image GlobePicture()
{
    constexpr int32_t kSide = 256;
    Image image(kSide, kSide, 40, 16, 8);
    // The centre is 127.5 and the radius about 107.5 pixels; pixels outside the unit disc keep the
    // picture's initial fill.
    const double c = (kSide - 1) / 2.0;
    const double radius = kSide * 0.42;
    for (int32_t y = 0; y < kSide; ++y)
        for (int32_t x = 0; x < kSide; ++x) {
            const double nx = (x - c) / radius;
            const double ny = (y - c) / radius;
            const double rr = nx * nx + ny * ny;
            if (rr > 1.0)
                continue;
            // nz is the sphere's height toward the viewer, so (nx, ny, nz) is the unit normal at
            // the point.
            const double nz = std::sqrt(1.0 - rr);
            // Light from the upper left; latitude and longitude of the point for the grid lines.
            const double light = std::clamp(0.25 + 0.75 * (-0.45 * nx - 0.45 * ny + 0.77 * nz), 0.0, 1.0);
            // Latitude is positive upward because image y grows downward.
            const double latitude = std::asin(-ny) * 180 / std::numbers::pi;
            const double longitude = std::atan2(nx, nz) * 180 / std::numbers::pi;
            // A point lies on a line when it is within 1.5 degrees of a multiple of 20 degrees
            // latitude or 30 degrees longitude: latitude 19 gives fmod(20.5, 20) = 0.5, which is
            // under 3.
            const bool grid = std::fmod(std::fabs(latitude) + 1.5, 20.0) < 3.0 ||
                              std::fmod(std::fabs(longitude) + 1.5, 30.0) < 3.0;
            // Line and body colours are both scaled by light, so the lines darken with the
            // shading.
            const double r = grid ? 120 : 20, g = grid ? 230 : 90, b = grid ? 255 : 200;
            SetPixel(image, x, y, static_cast<uint8_t>(r * light), static_cast<uint8_t>(g * light),
                     static_cast<uint8_t>(b * light));
        }
    return image;
}

Image LogoPicture()
{
    constexpr int32_t kCell = 6, kWidth = 200, kHeight = 64;
    Image image(kWidth, kHeight, 0, 0, 0);
    // Five letters of 5 cells with 1-cell gaps span 29 cells of 6 pixels, which is 174 pixels, so
    // left = (200 - 174) / 2 = 13; likewise top = (64 - 42) / 2 = 11.
    const int32_t left = (kWidth - (5 * 6 - 1) * kCell) / 2;
    const int32_t top = (kHeight - 7 * kCell) / 2;
    int32_t column = 0;
    for (const char letter : std::string_view("ORVAN")) {
        // A letter with no glyph draws nothing but still advances column.
        for (const Glyph& glyph : kGlyphs) {
            if (glyph.letter != letter)
                continue;
            // Each set cell becomes a 5 x 5 square, leaving a 1-pixel gap to its neighbours.
            for (int32_t row = 0; row < 7; ++row)
                for (int32_t i = 0; i < 5; ++i)
                    if (glyph.rows[row][i] == '#')
                        for (int32_t dy = 0; dy < kCell - 1; ++dy)
                            for (int32_t dx = 0; dx < kCell - 1; ++dx)
                                SetPixel(image, left + (column + i) * kCell + dx, top + row * kCell + dy, 230,
                                         30, 30);
        }
        // Five cell columns per letter plus one of space.
        column += 6;
    }
    return image;
}

bool EnsureDataFolder(const std::string& dataFolder, std::string& error)
{
    namespace fs = std::filesystem;
    // create_directories also makes dataFolder itself and succeeds on folders that already exist.
    for (const char* sub : {"settings", "data", "video", "update"}) {
        std::error_code ec;
        fs::create_directories(fs::path(dataFolder) / sub, ec);
        if (ec) {
            // dataFolder is expected to end with '/', so the message reads as one path.
            error = dataFolder + sub + ": " + ec.message();
            return false;
        }
    }
    auto missing = [](const std::string& path) {
        std::error_code ec;
        // An error while checking counts as missing, so the write is tried and reports its own
        // failure.
        return !fs::exists(path, ec);
    };
    bool ok = true;
    const std::string settings = GeneralSettingsPath(dataFolder);
    if (missing(settings)) {
        // A fresh Scanner given the default settings supplies the file's text.
        Scanner defaults;
        SetDefaultGeneralSettings(defaults);
        // The write comes before && ok so that one failure does not skip the later files; error
        // ends up holding the reason for the last failure.
        ok = WriteBytes(settings, FormatGeneralSettings(defaults), error) && ok;
    }
    if (const std::string sound = dataFolder + "data/snr0"; missing(sound)) {
        const std::vector<uint8_t> wav = DefaultAlertSoundWav();
        ok = WriteBytes(sound, std::string_view(reinterpret_cast<const char*>(wav.data()), wav.size()),
                        error) &&
             ok;
    }
    if (const std::string globe = dataFolder + "data/igi"; missing(globe))
        ok = WriteJpeg(globe, GlobePicture(), error) && ok;
    if (const std::string logo = dataFolder + "data/.vl"; missing(logo))
        ok = WriteJpeg(logo, LogoPicture(), error) && ok;
    // A user's own markers, once accepted, replace these (SaveDefaultMarkerFile).
    if (const std::string markers = DefaultMarkerFilePath(dataFolder).string(); missing(markers))
        ok = WriteBytes(markers, DefaultMarkerFileText(), error) && ok;
    // True only when every folder and each missing file was made.
    return ok;
}

} // namespace orvan
