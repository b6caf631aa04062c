#include "platform/video/PreallocFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "core/AtomicFileWriter.h"

namespace orvan::video {

namespace {

constexpr size_t kChunk = 1 << 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Calls progress once for every whole percent passed.
struct PercentSteps {
    const PercentCallback& progress;
    int64_t total;
    int last = -1;
    void Report(int64_t done)
    {
        const int percent = total > 0 ? static_cast<int>(done * 100 / total) : 100;
        if (percent != last && progress)
            progress(percent);
        last = percent;
    }
};

} // namespace

bool CreatePreallocatedFile(const std::string& path, int64_t size_bytes, const PercentCallback& progress)
{
    // Through a new file renamed into place: a link planted under the capture file's name is
    // replaced, never written through, and a failure leaves no partial file.
    AtomicFileWriter file(path);
    if (!file.Open())
        return false;
    const std::vector<char> zeros(kChunk, 0);
    PercentSteps steps{progress, size_bytes};
    int64_t done = 0;
    while (done < size_bytes) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunk), size_bytes - done));
        if (!file.Write({zeros.data(), n}))
            return false;
        done += static_cast<int64_t>(n);
        steps.Report(done);
    }
    return file.Commit();
}

CopyResult CopyRecordedData(const std::string& from, const std::string& to, int64_t bytes,
                            const PercentCallback& progress)
{
    FilePtr in(std::fopen(from.c_str(), "rb"));
    if (!in)
        return CopyResult::CannotRead;
    // The recording replaces a video of the same name only once it is whole: a full disk keeps
    // the old video (and the capture file still holds the new one).
    AtomicFileWriter out(to);
    if (!out.Open())
        return CopyResult::CannotWrite;
    std::vector<char> buffer(kChunk);
    PercentSteps steps{progress, bytes};
    steps.Report(0);
    int64_t done = 0;
    while (done < bytes) {
        const size_t want = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunk), bytes - done));
        const size_t got = std::fread(buffer.data(), 1, want, in.get());
        if (got != want)
            return CopyResult::CannotRead;
        if (!out.Write({buffer.data(), got}))
            return out.ErrorNumber() == ENOSPC ? CopyResult::DiskFull : CopyResult::CannotWrite;
        done += static_cast<int64_t>(got);
        steps.Report(done);
    }
    if (!out.Commit())
        return out.ErrorNumber() == ENOSPC ? CopyResult::DiskFull : CopyResult::CannotWrite;
    return CopyResult::Ok;
}

} // namespace orvan::video
