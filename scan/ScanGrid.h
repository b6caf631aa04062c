#pragma once
// The scan grid: one cell per video pixel plus a margin of GridMargin on the far sides, kept as
// dense planes (one array per cell field) so that a frame touches only the small hot planes.
//
// Cell (x, y) of every plane is at Index(x, y) = y * columns + x; x is the image column, y the
// image row. The profile cells of the laser search are kept apart: ColumnProfile[x] is the
// cell [x][FrameHeight + 1] of a "Vertical" sweep, RowProfile[y] the cell [FrameWidth + 1][y]
// of a "Horizontal" sweep.

#include <cstddef>
#include <cstdint>

#include "core/LargeBlockAllocator.h"
#include "core/Vector3d.h"

namespace orvan {

inline constexpr int32_t GridMargin = 10;

// Reset values of the cell fields.
inline constexpr int32_t kResetColour = 32;
inline constexpr uint16_t kResetFrameSum = 64000;

struct ProfileCell {
    double LaserPos = NoValue; // sub-pixel laser row (column profile) or column (row profile)
    uint8_t LaserFound = 0;    // laser detected in this column or row in the latest frame
};

struct ScanGrid {
    int32_t columns = 0;
    int32_t rows = 0;

    // Cold fields: the scanned point and its editing state. The undo and prime planes are only
    // needed once the user edits a scan, so they stay empty until EnsureUndoPlanes /
    // EnsurePrimePlane; until then every cell reads as its reset value (UndoZValue, PrimeZValue).
    Plane<double> X;      // image x of the point, NoValue when the cell holds none
    Plane<double> Y;      // image y of the point
    Plane<double> Z;      // depth: running mean over Samples samples
    Plane<double> UndoX;  // copies taken before a clip
    Plane<double> UndoY;
    Plane<double> UndoZ;  // also taken before a smoothing pass
    Plane<double> PrimeZ; // primed depth for "Subtract Data"; never reset (0.0 when new)
    Plane<int32_t> TexR;  // texture colour 0..255
    Plane<int32_t> TexG;
    Plane<int32_t> TexB;
    Plane<int32_t> Samples;        // number of depth samples, NoValueInt before the first
    Plane<uint8_t> HasData;        // cell carries a scanned point
    Plane<uint8_t> FilledAlongY;   // on a gap run patched along y
    Plane<uint8_t> FilledAlongX;   // on a gap run patched along x
    Plane<uint8_t> FillCreated;    // created by Patch; Unpatch empties exactly these

    // Hot fields: the latest video frame, written by every analysed frame.
    Plane<uint8_t> FrameR;
    Plane<uint8_t> FrameG;
    Plane<uint8_t> FrameB;
    Plane<uint16_t> FrameSum; // R + G + B (0..765); kResetFrameSum when reset

    Plane<ProfileCell> ColumnProfile; // [x]
    Plane<ProfileCell> RowProfile;    // [y]

    size_t Index(int32_t x, int32_t y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(columns) + static_cast<size_t>(x);
    }
    bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < columns && y < rows; }
    size_t CellCount() const { return static_cast<size_t>(columns) * static_cast<size_t>(rows); }
    bool HasPoint(size_t i) const { return X[i] != NoValue; }
    double UndoZValue(size_t i) const { return UndoZ.empty() ? NoValue : UndoZ[i]; }
    double PrimeZValue(size_t i) const { return PrimeZ.empty() ? 0.0 : PrimeZ[i]; }
};

// Allocates UndoX, UndoY and UndoZ (every cell NoValue) when they are still empty.
void EnsureUndoPlanes(ScanGrid& grid);
// Allocates PrimeZ (every cell 0.0) when it is still empty.
void EnsurePrimePlane(ScanGrid& grid);

} // namespace orvan
