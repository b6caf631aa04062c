#pragma once
// The line finders: how the laser search reads a frame.
//
//  - "Brightness" (kFinderBrightness): a pixel is laser when its R + G + B exceeds the isolation
//    level; the line's position is the centre of mass of those pixels (FrameAnalysis.cpp).
//    Works in a dark room on a dark object.
//  - "Laser Colour" (kFinderLaserColour): a pixel's laser strength is how much the laser's
//    channel exceeds the larger of the other two, so a white or grey pixel scores nothing
//    however bright it is.
//  - "Laser Minus Texture" (kFinderLaserMinusTexture): the same strength measured on the frame
//    minus the laser-off picture of the latest texture grab (channel by channel, negative
//    differences count as 0), which removes the room light and the print on the surfaces.
//    Without a laser-off picture of the frame size it reads the frame as "Laser Colour" does.
//
// The two colour finders take the strongest pixel of each column (row) as the line and refine
// it to a fraction of a pixel (PeakLineSearch.cpp). The peak must stand out of the surface
// beside it (its rise over the surface's own strength above the threshold and the surface's
// noise, its width that of a line); where the strongest pixel is a coloured texture's, the pixel
// that stands out most is tried instead. A column whose profile holds a second, separate peak of
// similar strength is rejected rather than averaged, and a position is kept only where the line
// goes on in the neighbouring columns (a lone peak of colour noise is no line).
//
// Their strengths run over 0..255 like the isolation level, but a pixel's colour excess is far
// smaller than its R + G + B: the level is read as four times the strength, so the slider's
// range covers strengths 0..63 and the auto search's levels 32..138 give 8..34, the span from
// the colour noise of a lit white sheet (about 10 at a sensor noise of 3 levels) to a faint
// line (40 and more).

#include <cstdint>
#include <string>

#include "acquire/AcquireState.h"
#include "acquire/FrameView.h"
#include "scan/ScanData.h"

namespace orvan {

// The strength a colour finder's peak must exceed at this isolation level.
int32_t ColourFinderThreshold(int32_t isolationLevel);

// Names as the settings list, orvan-cli and the settings file show them.
const char* LineFinderName(int32_t finder);    // "Brightness", "Laser Colour", "Laser Minus Texture"
const char* LineFinderOption(int32_t finder);  // "brightness", "laser-colour", "laser-minus-texture"
const char* LaserColourOption(int32_t colour); // "red", "green", "blue"
bool ParseLineFinderOption(const std::string& text, int32_t& finder);
bool ParseLaserColourOption(const std::string& text, int32_t& colour);
bool ValidLineFinder(int32_t finder);
bool ValidLaserColour(int32_t colour);

// Laser strength of one row from its colour planes: the laser channel minus the larger of the
// other two, 0 when negative. colour is kLaserRed, kLaserGreen or kLaserBlue.
void ColourExcessRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t width, int32_t colour,
                     uint8_t* strength);
void ColourExcessRowReference(const uint8_t* r, const uint8_t* g, const uint8_t* b, int32_t width,
                              int32_t colour, uint8_t* strength);

// The same on the difference frame - laser-off picture (offR, offG, offB: the picture's row),
// each channel's difference taken as 0 where the frame is darker.
void TextureDifferenceRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* offR,
                          const uint8_t* offG, const uint8_t* offB, int32_t width, int32_t colour,
                          uint8_t* strength);
void TextureDifferenceRowReference(const uint8_t* r, const uint8_t* g, const uint8_t* b, const uint8_t* offR,
                                   const uint8_t* offG, const uint8_t* offB, int32_t width, int32_t colour,
                                   uint8_t* strength);

// Per-column strongest pixel of a column search: where row y's strength is strictly above
// peak[x], peak[x] takes it and peakAt[x] = y (so a plateau keeps its first row).
void UpdateColumnPeaks(const uint8_t* strength, int32_t width, uint16_t y, uint8_t* peak, uint16_t* peakAt);
void UpdateColumnPeaksReference(const uint8_t* strength, int32_t width, uint16_t y, uint8_t* peak,
                                uint16_t* peakAt);

// Per column, the strongest pixel of row y outside rows first[x]..last[x]:
// outside[x] = max(outside[x], strength[x]) when y < first[x] or y > last[x].
void UpdateOutsidePeaks(const uint8_t* strength, int32_t width, uint16_t y, const uint16_t* first,
                        const uint16_t* last, uint16_t* outside);
void UpdateOutsidePeaksReference(const uint8_t* strength, int32_t width, uint16_t y, const uint16_t* first,
                                 const uint16_t* last, uint16_t* outside);

// How much each pixel stands out of its column (row): bump = centre - max(before, after), 0 when
// negative, where before and after are the strengths a few pixels to either side.
void BumpRow(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width,
             uint8_t* bump);
void BumpRowReference(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width,
                      uint8_t* bump);

// The laser-off picture's row of "Laser Minus Texture"; all null when the frame is read as it is.
struct LaserOffRow {
    const uint8_t* r = nullptr;
    const uint8_t* g = nullptr;
    const uint8_t* b = nullptr;
};

// The column search's state a row's strengths update: the column peaks (UpdateColumnPeaks at
// row y; null peak: none) and, with blockPeak, the block maxima of the bumps of an earlier row
// (UpdateBlockBumps with bumpCentre and bumpBefore, this row's strengths as `after`).
struct ColumnPeaks {
    uint8_t* peak = nullptr;
    uint16_t* peakAt = nullptr;
    uint16_t y = 0;
    const uint8_t* bumpCentre = nullptr;
    const uint8_t* bumpBefore = nullptr;
    uint8_t* blockPeak = nullptr;
};

// One frame row in one pass: its planes as CopyFrameRow writes them, its laser strengths as
// TextureDifferenceRow (with an off row) or ColourExcessRow compute them, and the column search
// state as UpdateColumnPeaks and UpdateBlockBumps update it. Returns the row's largest strength.
uint8_t CopyStrengthRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                        const LaserOffRow& off, int32_t colour, uint8_t* strength, const ColumnPeaks& peaks);
uint8_t CopyStrengthRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                                 uint16_t* sum, const LaserOffRow& off, int32_t colour, uint8_t* strength,
                                 const ColumnPeaks& peaks);

// BumpRow and UpdateBlockPeaks on its bumps in one pass, the bumps not stored.
void UpdateBlockBumps(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t width,
                      uint8_t* blockPeak);
void UpdateBlockBumpsReference(const uint8_t* centre, const uint8_t* before, const uint8_t* after,
                               int32_t width, uint8_t* blockPeak);

// The largest bump of BumpRow over the n pixels, the bumps not stored.
uint8_t LargestBump(const uint8_t* centre, const uint8_t* before, const uint8_t* after, int32_t n);

// blockPeak[x] = max(blockPeak[x], strength[x]).
void UpdateBlockPeaks(const uint8_t* strength, int32_t width, uint8_t* blockPeak);

// The largest value of strength[0..n) (0 when n <= 0).
uint8_t LargestStrength(const uint8_t* strength, int32_t n);

// The laser-off picture from the grid's texture colours of a frame of width x height.
void TakeLaserOffPicture(const ScanGrid& grid, int32_t width, int32_t height, LaserOffPicture& picture);

// The line search of the colour finders over the grid's frame planes, fed row by row as the
// rows are copied (see ColumnSearch in FrameAnalysis.cpp for the brightness one). Fills the
// profile cells, marks each accepted pixel green and counts the rejected columns (rows).
class PeakLineSearch {
public:
    PeakLineSearch(ScanData& scan, AcquireState& state);
    // Row y of the frame planes is complete.
    void AddRow(int32_t y);
    // Copies row y of the frame (BGRA) into the planes and searches it, in one pass.
    void CopyAndAddRow(int32_t y, const uint8_t* bgra);
    // Evaluates what is left; returns the number of rejected columns (rows).
    int32_t Finish();

private:
    uint8_t* StrengthRow(int32_t y);
    // The block maxima row of the block holding row r.
    uint8_t* BlockPeakRow(int32_t r);
    // Row r's bumps (see PeakLineSearch.cpp) into the block maxima; `after` is the row below
    // it that they reach (clamped at the last row).
    void AddBumpRow(int32_t r, int32_t after);
    void EvaluateColumns();
    // Marks and stores the found positions that lie on a line (see OnALine).
    void AcceptPositionsOnALine();
    void EvaluateRow(int32_t y, int32_t top);

    ScanData& scan_;
    const AcquireState& state_;
    LaserSearchBuffers& buffers_;
    int32_t width_;
    int32_t height_;
    bool vertical_;
    int32_t threshold_;
    const LaserOffPicture* off_; // null when the frame is read as it is
    int32_t rejected_ = 0;
};

} // namespace orvan
