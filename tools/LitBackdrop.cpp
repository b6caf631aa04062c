#include "tools/LitBackdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>

#include "core/JpegImage.h"

namespace orvan::tools {
namespace {

constexpr double kPi = 3.14159265358979323846;

using Rgb = std::array<double, 3>; // red, green, blue

// Warm room light per channel (red, green, blue) at reflectance 1.
constexpr Rgb kWarmLight = {190.0, 170.0, 150.0};
// The line's sigma across the search direction, px, and its bleed into green and blue.
constexpr double kLineSigma = 1.5;
constexpr double kBleedGreen = 0.10;
constexpr double kBleedBlue = 0.08;
// The red the line adds over a surface pixel of the backdrop's mean red reflectance.
constexpr double kLineRed = 60.0;

Rgb Mix(const Rgb& a, const Rgb& b, double t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

Rgb Scale(const Rgb& a, double s)
{
    return {a[0] * s, a[1] * s, a[2] * s};
}

// A hash of the lattice point (a, b) to 0..1.
double Hash(uint64_t seed, int64_t a, int64_t b)
{
    uint64_t h = seed * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(a) * 0xC2B2AE3D27D4EB4Full ^
                 static_cast<uint64_t>(b) * 0x165667B19E3779F9ull;
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return static_cast<double>(h >> 11) / static_cast<double>(uint64_t{1} << 53);
}

// Smooth value noise in 0..1: the lattice hashes interpolated with a smooth step.
double Smooth(uint64_t seed, double x, double y)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<int64_t>(fx);
    const auto iy = static_cast<int64_t>(fy);
    const auto step = [](double t) { return t * t * (3.0 - 2.0 * t); };
    const double tx = step(x - fx);
    const double ty = step(y - fy);
    const double top = Hash(seed, ix, iy) + (Hash(seed, ix + 1, iy) - Hash(seed, ix, iy)) * tx;
    const double bottom = Hash(seed, ix, iy + 1) + (Hash(seed, ix + 1, iy + 1) - Hash(seed, ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Reflectance of each surface at (u, v): u along the line, v across it (the search direction),
// in a picture `along` x `across` px.
Rgb Wood(uint64_t s, double u, double v)
{
    // Rings along u, bent by a slow noise; fibres as fine streaks along u.
    const double ring =
        v / 7.0 + 1.6 * Smooth(s, u / 70.0, v / 40.0) + 0.3 * Smooth(s + 1, u / 20.0, v / 9.0);
    const double late = std::pow(0.5 + 0.5 * std::sin(2.0 * kPi * ring), 3.0);
    const double fibre = Smooth(s + 2, u / 18.0, v * 1.3) - 0.5;
    const Rgb early = {0.78, 0.52, 0.33};
    const Rgb dark = {0.50, 0.27, 0.14};
    return Scale(Mix(early, dark, late), 1.0 + 0.12 * fibre);
}

Rgb Tape(uint64_t s, double u, double v, int32_t across)
{
    // Strips along the line on a grey table, one strip across them; crepe wrinkles across each
    // strip's length.
    const Rgb table = {0.42, 0.42, 0.44};
    const Rgb tape = {0.86, 0.76, 0.56};
    const double a = v / across;
    const bool along = (a > 0.12 && a < 0.40) || (a > 0.58 && a < 0.83);
    const bool cross = u > 150.0 && u < 190.0;
    if (!along && !cross)
        return Scale(table, 1.0 + 0.06 * (Smooth(s, u / 9.0, v / 9.0) - 0.5));
    const double wrinkle = along ? std::sin(2.0 * kPi * (u / 3.3 + 0.8 * Smooth(s + 1, u / 25.0, v / 6.0)))
                                 : std::sin(2.0 * kPi * (v / 3.3 + 0.8 * Smooth(s + 1, u / 6.0, v / 25.0)));
    return Scale(tape, 1.0 + 0.05 * wrinkle + 0.08 * (Smooth(s + 2, u / 30.0, v / 30.0) - 0.5));
}

Rgb Skin(uint64_t s, double u, double v)
{
    const Rgb base = {0.82, 0.56, 0.45};
    const double blotch = Smooth(s, u / 28.0, v / 28.0) - 0.5;
    Rgb c = Scale(base, 1.0 + 0.15 * (Smooth(s + 1, u / 60.0, v / 60.0) - 0.5));
    c[0] += 0.10 * blotch; // redder and paler patches
    c[1] -= 0.04 * blotch;
    // Pores: a dark speck in some cells of a 5 px lattice.
    const auto cu = static_cast<int64_t>(std::floor(u / 5.0));
    const auto cv = static_cast<int64_t>(std::floor(v / 5.0));
    if (Hash(s + 3, cu, cv) < 0.35) {
        const double du = u - (cu + 0.5) * 5.0;
        const double dv = v - (cv + 0.5) * 5.0;
        if (du * du + dv * dv < 1.5)
            c = Scale(c, 0.8);
    }
    return c;
}

Rgb Orange(uint64_t s, double u, double v)
{
    const Rgb peel = {0.95, 0.48, 0.10};
    // Dimples: a cellular pattern of small pits, a highlight on some of their rims.
    const double pit = Smooth(s, u / 2.5, v / 2.5);
    Rgb c = Scale(peel, 0.88 + 0.2 * pit);
    const double shade = Smooth(s + 1, u / 80.0, v / 50.0);
    c = Scale(c, 0.8 + 0.3 * shade);
    if (pit > 0.92)
        c = Mix(c, Rgb{1.0, 0.9, 0.8}, 0.5);
    return c;
}

Rgb Rubber(uint64_t s, double u, double v, int32_t along, int32_t across)
{
    const Rgb dark = {0.17, 0.11, 0.10};
    const Rgb rim = {0.45, 0.32, 0.28};
    Rgb c = Scale(dark, 1.0 + 0.5 * (Hash(s, static_cast<int64_t>(u), static_cast<int64_t>(v)) - 0.5) +
                            0.3 * (Smooth(s + 1, u / 12.0, v / 12.0) - 0.5));
    // A lit rim along the edge of the picture across the line, and the rubber's edges near both
    // ends of the line.
    const double fromEdge = std::min(v, across - 1.0 - v);
    const double fromEnd = std::min(u, along - 1.0 - u);
    if (fromEdge < 14.0 && fromEdge > 6.0)
        c = Mix(c, rim, 0.8);
    if (fromEnd < 20.0 && std::fmod(v + 5.0 * Smooth(s + 2, u / 10.0, v / 10.0), 24.0) < 6.0)
        c = Mix(c, rim, 0.6);
    return c;
}

Rgb MeanReflectance(Backdrop surface)
{
    switch (surface) {
    case Backdrop::WoodGrain:
        return {0.65, 0.40, 0.24};
    case Backdrop::BeigeTape:
        return {0.65, 0.60, 0.50};
    case Backdrop::Skin:
        return {0.82, 0.56, 0.45};
    case Backdrop::OrangePeel:
        return {0.90, 0.45, 0.09};
    case Backdrop::DarkRubber:
        return {0.20, 0.13, 0.12};
    }
    return {0.5, 0.5, 0.5};
}

Rgb Reflectance(const BackdropOptions& o, double u, double v, int32_t along, int32_t across)
{
    switch (o.surface) {
    case Backdrop::WoodGrain:
        return Wood(o.seed, u, v);
    case Backdrop::BeigeTape:
        return Tape(o.seed, u, v, across);
    case Backdrop::Skin:
        return Skin(o.seed, u, v);
    case Backdrop::OrangePeel:
        return Orange(o.seed, u, v);
    case Backdrop::DarkRubber:
        return Rubber(o.seed, u, v, along, across);
    }
    return {0.5, 0.5, 0.5};
}

// The line of one frame across the picture: centre and whether it is drawn at u.
struct LineShape {
    double start, slope, bend;
    int32_t along;

    double Centre(double u) const
    {
        const double m = u - along / 2.0;
        return start + slope * u + bend * m * m;
    }
    bool Drawn(double u) const
    {
        const double a = u / along;
        return (a >= 0.1 && a < 0.45) || (a >= 0.55 && a < 0.9);
    }
};

LineShape Shape(int32_t frame, int32_t along, int32_t across)
{
    const double f = frame;
    const double k = std::fmod(f * 0.618034, 1.0);
    return {across * (0.25 + 0.45 * k), 0.12 * std::sin(f * 1.7), 0.0004 * std::cos(f * 2.3), along};
}

// The share of a Gaussian of sigma kLineSigma centred at c that falls on pixel v.
double PixelShare(int32_t v, double c)
{
    const double k = 1.0 / (kLineSigma * std::sqrt(2.0));
    return 0.5 * (std::erf((v + 0.5 - c) * k) - std::erf((v - 0.5 - c) * k));
}

uint8_t ToByte(double v)
{
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

// The sensor: one colour sample per pixel (RGGB) with noise, then bilinear demosaicing.
void SenseThroughBayer(std::vector<Rgb>& picture, int32_t w, int32_t h, double sigma, std::mt19937_64& rng)
{
    const auto channel = [](int32_t x, int32_t y) {
        return (y % 2 == 0) ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2);
    };
    std::normal_distribution<double> noise(0.0, sigma);
    std::vector<double> raw(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
            raw[i] = std::clamp(std::round(picture[i][static_cast<size_t>(channel(x, y))] + noise(rng)), 0.0,
                                255.0);
        }
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            Rgb sum = {0, 0, 0};
            Rgb count = {0, 0, 0};
            for (int32_t dy = -1; dy <= 1; ++dy)
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const int32_t sx = x + dx;
                    const int32_t sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                        continue;
                    const auto c = static_cast<size_t>(channel(sx, sy));
                    // Green from the four nearest only, red and blue from all their sites around.
                    if (c == 1 && dx != 0 && dy != 0 && channel(x, y) != 1)
                        continue;
                    if (c == static_cast<size_t>(channel(x, y)) && (dx != 0 || dy != 0))
                        continue;
                    sum[c] += raw[static_cast<size_t>(sy) * static_cast<size_t>(w) + static_cast<size_t>(sx)];
                    count[c] += 1.0;
                }
            Rgb& p = picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            for (size_t c = 0; c < 3; ++c)
                p[c] = count[c] > 0 ? sum[c] / count[c] : 0.0;
        }
}

} // namespace

const char* BackdropName(Backdrop surface)
{
    switch (surface) {
    case Backdrop::WoodGrain:
        return "wood grain";
    case Backdrop::BeigeTape:
        return "beige tape";
    case Backdrop::Skin:
        return "skin";
    case Backdrop::OrangePeel:
        return "orange peel";
    case Backdrop::DarkRubber:
        return "dark rubber";
    }
    return "";
}

BackdropFrame RenderBackdrop(const BackdropOptions& o, int32_t frame, bool laserOn,
                             const std::string& jpegFolder)
{
    const bool vertical = o.sweep_direction == 1;
    const int32_t w = o.width;
    const int32_t h = o.height;
    const int32_t along = vertical ? w : h;
    const int32_t across = vertical ? h : w;
    const LineShape line = Shape(frame, along, across);
    const double lineGain = kLineRed / MeanReflectance(o.surface)[0];

    BackdropFrame out;
    out.truth.assign(static_cast<size_t>(along), std::numeric_limits<double>::quiet_NaN());
    std::vector<Rgb> picture(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t u = 0; u < along; ++u) {
        const double c = line.Centre(u);
        const bool drawn = line.Drawn(u);
        double weights = 0.0;
        double moments = 0.0;
        for (int32_t v = 0; v < across; ++v) {
            const int32_t x = vertical ? u : v;
            const int32_t y = vertical ? v : u;
            // The room light falls off from the top left corner.
            const double d = std::hypot(static_cast<double>(x) / w, static_cast<double>(y) / h);
            const double light = 1.05 - 0.3 * d;
            const Rgb refl = Reflectance(o, u, v, along, across);
            Rgb p = {refl[0] * kWarmLight[0] * light, refl[1] * kWarmLight[1] * light,
                     refl[2] * kWarmLight[2] * light};
            if (drawn) {
                const double share = PixelShare(v, c) * kLineSigma * std::sqrt(2.0 * kPi); // 1 at the centre
                const double red = lineGain * refl[0] * share;
                weights += red;
                moments += red * v;
                if (laserOn) {
                    p[0] += red;
                    p[1] += kBleedGreen * red;
                    p[2] += kBleedBlue * red;
                }
            }
            picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = p;
        }
        if (drawn && weights > 0.0 && c > 2.0 && c < across - 3.0)
            out.truth[static_cast<size_t>(u)] = moments / weights;
    }

    std::mt19937_64 rng(o.seed * 7919 + static_cast<uint64_t>(frame) * 2 + (laserOn ? 1 : 0));
    SenseThroughBayer(picture, w, h, o.noise_sigma, rng);

    out.image = Image(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const Rgb& p = picture[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
            uint8_t* px = out.image.Pixel(x, y);
            px[0] = ToByte(p[2]);
            px[1] = ToByte(p[1]);
            px[2] = ToByte(p[0]);
        }
    if (o.jpeg_quality > 0) {
        std::vector<uint8_t> rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
        for (size_t i = 0; i < rgb.size() / 3; ++i) {
            rgb[3 * i] = out.image.bgra[4 * i + 2];
            rgb[3 * i + 1] = out.image.bgra[4 * i + 1];
            rgb[3 * i + 2] = out.image.bgra[4 * i];
        }
        const std::string path = jpegFolder + "/backdrop-" + std::to_string(static_cast<int>(o.surface)) +
                                 "-" + std::to_string(o.sweep_direction) + "-" +
                                 std::to_string(o.jpeg_quality) + "-" + std::to_string(o.seed) + "-" +
                                 std::to_string(frame) + (laserOn ? "" : "-off") + ".jpg";
        Image decoded;
        if (WriteJpegRgb(path, rgb.data(), w, h, o.jpeg_quality) && ReadJpeg(path, decoded))
            out.image = std::move(decoded);
        std::remove(path.c_str());
    }
    return out;
}

} // namespace orvan::tools
