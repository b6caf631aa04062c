#include "core/FileTextSource.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace orvan {

FileTextSource::~FileTextSource()
{
    if (file_ != nullptr)
        std::fclose(file_);
}

namespace {

// Why path cannot be read as a file, or empty. Only regular files are read: opening a pipe
// would wait for a writer and reading a device may never end, and neither has a size.
std::string NotAFile(const std::string& path)
{
    std::error_code ec;
    const auto type = std::filesystem::status(path, ec).type();
    switch (type) {
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::not_found: // fopen explains it
    case std::filesystem::file_type::none:
        return {};
    case std::filesystem::file_type::directory:
        return "\"" + path + "\" is a folder, not a file";
    case std::filesystem::file_type::fifo:
        return "\"" + path + "\" is a pipe, not a file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "\"" + path + "\" is a device, not a file";
    default:
        return "\"" + path + "\" is not a regular file";
    }
}

} // namespace

bool FileTextSource::Open(const std::string& path, uint64_t maxBytes)
{
    path_ = path;
    maxBytes_ = maxBytes;
    if (std::string problem = NotAFile(path); !problem.empty()) {
        error_ = std::move(problem);
        return false;
    }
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
    if (ec) {
        error_ = "cannot read the size of \"" + path + "\": " + ec.message();
        return false;
    }
    size_ = static_cast<uint64_t>(size);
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
