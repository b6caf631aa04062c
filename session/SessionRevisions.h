#pragma once
// What changed since a viewer last looked: each counter goes up when its part changes. The
// window compares them with the values it drew last; tests read them directly.

#include <cstdint>

namespace orvan {

struct SessionRevisions {
    uint64_t grid = 0;     // grid cells or frame planes (depth map preview, points)
    uint64_t surface = 0;  // the triangle surface
    uint64_t overlays = 0; // anything drawn over the video: area, markers, dots, indicators, histogram
    uint64_t texture = 0;  // the grabbed or loaded texture picture
    uint64_t background = 0; // the intro and background pictures
    uint64_t colors = 0;   // the WorkSpace and Form colours the window paints itself with
    uint64_t page = 0;     // captions, enabled states, check marks of the pages
};

} // namespace orvan
