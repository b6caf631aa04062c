#pragma once
// The per-row inner loops of frame analysis. Each has a portable reference form and a fast form
// (SSE2 where the compiler targets it) with the same results; frame analysis uses the fast one.

#include <cstdint>

namespace orvan {

// One row of BGRA pixels into the R, G, B planes and their sum R + G + B.
void CopyFrameRow(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b, uint16_t* sum);
void CopyFrameRowReference(const uint8_t* bgra, int32_t width, uint8_t* r, uint8_t* g, uint8_t* b,
                           uint16_t* sum);

// Adds row y of the FrameSum plane into per-column partial sums: for every pixel brighter than
// isolationLevel (strictly), weightedSums[x] += y * sum and weights[x] += sum.
// isolationLevel must lie in -1..765 and y below 65536; the caller keeps the partial sums from
// overflowing by flushing them.
void AddBrightRow(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                  uint32_t* weightedSums, uint32_t* weights);
void AddBrightRowReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, uint32_t y,
                           uint32_t* weightedSums, uint32_t* weights);

// Moments of one FrameSum row for the row search: over the pixels brighter than isolationLevel
// (strictly, which must lie in -1..765), weightedSum = sum of x * FrameSum and weight = sum of
// FrameSum.
void RowMoments(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                int64_t& weight);
void RowMomentsReference(const uint16_t* sum, int32_t width, int32_t isolationLevel, int64_t& weightedSum,
                         int64_t& weight);

} // namespace orvan
