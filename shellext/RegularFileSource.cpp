#include "shellext/RegularFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace orvan::shellext {
namespace {

const char* KindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something else";
}

} // namespace

RegularFileSource::~RegularFileSource()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool RegularFileSource::Open(const std::string& path)
{
    path_ = path;
    const auto refuse = [&](mode_t mode) {
        error_ = "\"" + path + "\" is " + KindOf(mode) + ", not a regular file";
        return false;
    };
    // Looked at before opening, since opening a device may already do something; O_NONBLOCK
    // keeps the open itself from waiting for a pipe's writer, and fstat decides for what was
    // opened in case the name changed in between.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(st.st_mode);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd_ < 0) {
        error_ = "cannot open \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    const bool statFailed = ::fstat(fd_, &st) != 0;
    const int err = errno;
    if (statFailed || !S_ISREG(st.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        if (!statFailed)
            return refuse(st.st_mode);
        error_ = "cannot read \"" + path + "\": " + std::strerror(err);
        return false;
    }
    size_ = static_cast<uint64_t>(st.st_size);
    return true;
}

size_t RegularFileSource::Read(char* dst, size_t maxBytes)
{
    if (fd_ < 0 || !error_.empty())
        return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, dst, maxBytes);
        if (got >= 0)
            return static_cast<size_t>(got);
        if (errno != EINTR) {
            error_ = "cannot read \"" + path_ + "\": " + std::strerror(errno);
            return 0;
        }
    }
}

} // namespace orvan::shellext
