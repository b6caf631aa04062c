#pragma once
// A file on disk as a TextSource, only ever a regular file: a pipe, a device or a folder is
// refused when it is opened, so that a file manager asking about any name can neither make the
// reading block nor run without end.

#include <cstdint>
#include <string>

#include "core/TextTokenReader.h"

namespace orvan::shellext {

class RegularFileSource : public TextSource {
public:
    RegularFileSource() = default;
    ~RegularFileSource() override;
    RegularFileSource(const RegularFileSource&) = delete;
    RegularFileSource& operator=(const RegularFileSource&) = delete;

    // False, with the reason in Error(), when path cannot be opened or is not a regular file.
    bool Open(const std::string& path);
    size_t Read(char* dst, size_t maxBytes) override;
    uint64_t Size() const override { return size_; }
    std::string Error() const override { return error_; }

private:
    int fd_ = -1;
    uint64_t size_ = 0;
    std::string path_;
    std::string error_;
};

} // namespace orvan::shellext
