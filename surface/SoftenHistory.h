#pragma once
// Which filters each soften pass ran: one entry of five values per pass, in the order
// Horz. Low, Vert. Low, Horz. High, Vert. High, Subtract Data; 1 ran, -1 did not, NoValueInt in
// all five for an entry never written or undone. Stored in the model file.

#include <array>
#include <cstdint>

#include "core/Vector3d.h"

namespace orvan {

inline constexpr int kSoftenHistoryEntries = 128;
inline constexpr int kSoftenHistoryValues = 5;
// The entry index the pass counter never goes beyond.
inline constexpr int32_t kSoftenHistoryLastEntry = 127;

using SoftenHistoryEntry = std::array<int32_t, kSoftenHistoryValues>;

struct SoftenHistory {
    std::array<SoftenHistoryEntry, kSoftenHistoryEntries> Entries = EmptyEntries();
    int32_t Count = 0; // entry the next pass writes; only grows (up to kSoftenHistoryLastEntry)

    static std::array<SoftenHistoryEntry, kSoftenHistoryEntries> EmptyEntries()
    {
        std::array<SoftenHistoryEntry, kSoftenHistoryEntries> e;
        for (auto& entry : e)
            entry.fill(NoValueInt);
        return e;
    }
};

// Sets every entry to NoValueInt; the pass counter is left alone.
inline void ResetSoftenHistory(SoftenHistory& history)
{
    history.Entries = SoftenHistory::EmptyEntries();
}

} // namespace orvan
