#include "core/FileTextSource.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace orvan {

FileTextSource::~FileTextSource()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

bool FileTextSource::Open(const std::string& path, uint64_t maxBytes)
{
    path_ = path;
    maxBytes_ = maxBytes;
    errno = 0;
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        const int err = errno;
        error_ = "cannot open \"" + path + "\"";
        if (err != 0)
            error_ += std::string(": ") + std::strerror(err);
        return false;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file of unknown size (a pipe) counts as the largest accepted; Read enforces the bound.
    size_ = ec ? maxBytes : static_cast<uint64_t>(size);
    if (size_ > maxBytes) {
        error_ = "\"" + path + "\" is " + std::to_string(size_) + " bytes, more than the " +
                 std::to_string(maxBytes) + " a file of this kind can hold";
        return false;
    }
    return true;
}

size_t FileTextSource::Read(char* dst, size_t maxBytes)
{
    if (file_ == nullptr || failed_)
        return 0;
    const size_t got = std::fread(dst, 1, maxBytes, file_);
    read_ += got;
    if (got < maxBytes && std::ferror(file_)) {
        failed_ = true;
        error_ = "cannot read \"" + path_ + "\"";
    } else if (read_ > maxBytes_) {
        failed_ = true;
        error_ = "\"" + path_ + "\" is larger than the " + std::to_string(maxBytes_) +
                 " bytes a file of this kind can hold";
        return 0;
    }
    return got;
}

} // namespace orvan
