#pragma once
// A file read block by block as a TextSource.

#include <cstdio>
#include <string>

#include "core/TextTokenReader.h"

namespace orvan {

class FileTextSource : public TextSource {
public:
    FileTextSource() = default;
    ~FileTextSource() override;
    FileTextSource(const FileTextSource&) = delete;
    FileTextSource& operator=(const FileTextSource&) = delete;

    // Opens path; refuses what is not a regular file (a pipe, a device, a folder) and a file
    // larger than maxBytes. On failure Error() says why.
    bool Open(const std::string& path, uint64_t maxBytes);
    size_t Read(char* dst, size_t maxBytes) override;
    uint64_t Size() const override { return size_; }
    // Why opening or reading failed (a read error, or the file grew beyond the bound).
    std::string Error() const override { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    uint64_t size_ = 0;
    uint64_t read_ = 0;
    uint64_t maxBytes_ = 0;
    bool failed_ = false;
    std::string error_;
};

} // namespace orvan
