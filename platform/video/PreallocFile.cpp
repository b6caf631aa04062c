#include "platform/video/PreallocFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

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
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;
    const std::vector<char> zeros(kChunk, 0);
    PercentSteps steps{progress, size_bytes};
    int64_t done = 0;
    while (done < size_bytes) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(kChunk), size_bytes - done));
        if (std::fwrite(zeros.data(), 1, n, file.get()) != n) {
            file.reset();
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            return false;
        }
        done += static_cast<int64_t>(n);
        steps.Report(done);
    }
    const bool ok = std::fflush(file.get()) == 0;
    file.reset();
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return ok;
}

CopyResult CopyRecordedData(const std::string& from, const std::string& to, int64_t bytes,
                            const PercentCallback& progress)
{
    FilePtr in(std::fopen(from.c_str(), "rb"));
    if (!in)
        return CopyResult::CannotRead;
    FilePtr out(std::fopen(to.c_str(), "wb"));
    if (!out)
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
        if (std::fwrite(buffer.data(), 1, got, out.get()) != got)
            return errno == ENOSPC ? CopyResult::DiskFull : CopyResult::CannotWrite;
        done += static_cast<int64_t>(got);
        steps.Report(done);
    }
    if (std::fflush(out.get()) != 0)
        return errno == ENOSPC ? CopyResult::DiskFull : CopyResult::CannotWrite;
    return CopyResult::Ok;
}

} // namespace orvan::video
