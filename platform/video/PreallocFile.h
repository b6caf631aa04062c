#pragma once
// The preallocated capture file: written in full once, so that a recording never waits for the
// file system to find space, and copied out to the recording's own name afterwards.

#include <cstdint>
#include <functional>
#include <string>

namespace orvan::video {

using PercentCallback = std::function<void(int percent)>;

enum class CopyResult { Ok, CannotRead, CannotWrite, DiskFull };

// Writes size_bytes of zeros to path, reporting each whole percent. False when the file could
// not be written (a partial file is removed).
bool CreatePreallocatedFile(const std::string& path, int64_t size_bytes, const PercentCallback& progress);

// Copies the first `bytes` of `from` to `to` (created or replaced), reporting each percent.
CopyResult CopyRecordedData(const std::string& from, const std::string& to, int64_t bytes,
                            const PercentCallback& progress);

} // namespace orvan::video
