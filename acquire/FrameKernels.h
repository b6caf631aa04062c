#pragma once
// The per-row inner loops of frame analysis. Each has a portable reference form and a fast form
// (SSE2 where the compiler targets it) with the same results; frame analysis uses the fast one.

#include <array>
#include <cstdint>

namespace orvan {

// R + G + B runs over 0..765.
inline constexpr int32_t kSumBins = 3 * 255 + 1;
// How many pixels of a frame have each R + G + B.
using SumCounts = std::array<uint32_t, kSumBins>;

// Counts taken in four tables in turn along a row, so that neighbouring pixels of the same sum
// do not wait on each other's increment; their total is the row's (or frame's) counts. The
// tables hold 16-bit counters, small enough to stay in the cache beside the rows being copied;
// they go into 32-bit totals before a run of pixels could take one past its range.
struct SumCountTables {
    // The longest run of pixels counted after one MakeRoom.
    static constexpr int32_t kMaxRun = 4 * 16384;

    std::array<std::array<uint16_t, kSumBins>, 4> tables{};
    SumCounts totals{};

    // Before counting a run of at most kMaxRun pixels into the tables in turn (the last few,
    // fewer than four, into table 0).
    void MakeRoom(int32_t pixels);
    void Total(SumCounts& counts) const;

private:
    int32_t most_ = 0; // the most any counter may hold
};

// One row of BGRA pixels into the R, G, B planes and their sum R + G + B.
void CopyFrameRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum);
void CopyFrameRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                           uint16_t* sum);

// Counts every value of one FrameSum row (each in 0..765) into the tables. With ahead (the
// next BGRA row, 4 * width bytes), the counting also fetches that row into the cache, so that
// its copy does not wait for memory.
void CountSumRow(const uint16_t* sum, int32_t width, SumCountTables& counts, const uint8_t* ahead = nullptr);
void CountSumRowReference(const uint16_t* sum, int32_t width, SumCounts& counts);

// Adds row y of the FrameSum plane into per-column partial sums: for every pixel brighter than
// isolationLevel (strictly), weightedSums[x] += y * sum and weights[x] += sum.
// isolationLevel must lie in -1..765 and y below 65536; the caller keeps the partial sums from
// overflowing by flushing them.
void AddBrightRow(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                  uint32_t* weightedSums, uint32_t* weights);
void AddBrightRowReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                           uint32_t* weightedSums, uint32_t* weights);

// CopyFrameRow and then AddBrightRow on the sums it wrote, in one pass (y below 65536).
void CopyBrightRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                   int32_t isolationLevel, uint32_t y, uint32_t* weightedSums, uint32_t* weights);
void CopyBrightRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                            uint16_t* sum, int32_t isolationLevel, uint32_t y, uint32_t* weightedSums,
                            uint32_t* weights);

// Moments of one FrameSum row for the row search: over the pixels brighter than isolationLevel
// (strictly, which must lie in -1..765), weightedSum = sum of x * FrameSum and weight = sum of
// FrameSum.
void RowMoments(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                int64_t& weight);
void RowMomentsReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                         int64_t& weight);

// CopyFrameRow and then RowMoments on the sums it wrote, in one pass.
void CopyRowMoments(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum,
                    int32_t isolationLevel, int64_t& weightedSum, int64_t& weight);
void CopyRowMomentsReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                             uint16_t* sum, int32_t isolationLevel, int64_t& weightedSum, int64_t& weight);

} // namespace orvan
