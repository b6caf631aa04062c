#pragma once
// Small lit test pictures of a faint laser line on the textured warm surfaces of a real room,
// where a colour finder is most easily fooled: the surface's own red leads its other channels,
// and its grain varies that lead from pixel to pixel.
//
//  - wood grain in warm browns, its rings running along the line;
//  - beige masking tape in strips on a grey table, with its crepe wrinkles and its edges;
//  - skin: smooth blotches of warm pink with pores;
//  - orange peel: a saturated orange with dimples, under which the line's red clips;
//  - dark rubber: a warm near-black with speckle and a lit rim near the picture's border.
//
// The picture is made as a webcam makes it: the room light falls off from one corner, the line
// is a Gaussian across the search direction (sigma 1.5 px, a webcam lens's blur) scaled by the surface's red
// reflectance, the sensor samples one colour per pixel in the Bayer pattern (RGGB) with noise on
// every sample, the colours are interpolated back (bilinear demosaicing: the colour noise has the
// pattern's structure, with zipper fringes at edges), and optionally the frame goes through a
// real JPEG file at a webcam quality (4:2:0 chroma). The line is missing over both ends of the
// picture and over a gap in the middle, so that columns (rows) without a line lie between and
// beside the lit ones.
//
// The truth per column ("Vertical" sweep) or row ("Horizontal"): the centre of the laser light
// weighted by the red reflectance of the surface under it, NaN where the line is missing.

#include <cstdint>
#include <string>
#include <vector>

#include "core/BmpImage.h"

namespace orvan::tools {

enum class Backdrop { WoodGrain, BeigeTape, Skin, OrangePeel, DarkRubber };

inline constexpr Backdrop kAllBackdrops[] = {Backdrop::WoodGrain, Backdrop::BeigeTape, Backdrop::Skin,
                                             Backdrop::OrangePeel, Backdrop::DarkRubber};

struct BackdropOptions {
    Backdrop surface = Backdrop::WoodGrain;
    int32_t width = 320;
    int32_t height = 240;
    int32_t sweep_direction = 1; // 1 "Vertical" (a line across the columns), 2 "Horizontal"
    double noise_sigma = 3.0;    // noise of each Bayer sample, in 8-bit levels
    int32_t jpeg_quality = 0;    // 0: no compression, else the JPEG quality (1..100)
    uint64_t seed = 1;
};

struct BackdropFrame {
    Image image;               // BGRA
    std::vector<double> truth; // per column (row): the line's true centre, NaN where it is missing
};

// Frame `frame` of a backdrop: the line's height, slope and bend change from frame to frame.
// Without the laser, the same surface and light with the frame's own noise. jpegFolder is where
// the JPEG round trip writes its file (used only with a jpeg_quality).
BackdropFrame RenderBackdrop(const BackdropOptions& options, int32_t frame, bool laserOn,
                             const std::string& jpegFolder);

const char* BackdropName(Backdrop surface);

} // namespace orvan::tools
