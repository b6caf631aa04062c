#include "platform/instance/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvan {
namespace {

// Makes folder (mode 0700) unless it exists; accepts it only as a real folder of this user
// that nobody else can write into. folder has no trailing "/", so a link is seen as a link.
bool PrivateFolder(const std::string& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string LockPath(const std::string& name, const std::string& folder)
{
    std::string path = folder;
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path + name + ".lock";
}

} // namespace

std::string InstanceLockFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        const std::string folder = std::string(runtime) + "/orvan";
        if (PrivateFolder(folder))
            return folder + "/";
    }
    std::error_code ec;
    const std::string temp = std::filesystem::temp_directory_path(ec).string();
    if (!ec) {
        const std::string folder = temp + "/orvan-" + std::to_string(::getuid());
        if (PrivateFolder(folder))
            return folder + "/";
    }
    // Another account may have made the shared temporary folder's name first: the user's own
    // cache folder cannot be taken that way.
    std::string cache;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && xdg[0] == '/')
        cache = xdg;
    else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        cache = std::string(home) + "/.cache";
    if (cache.empty())
        return {};
    std::filesystem::create_directories(cache, ec);
    const std::string folder = cache + "/orvan";
    return PrivateFolder(folder) ? folder + "/" : std::string();
}

InstanceLock::InstanceLock(const std::string& name, const std::string& folder)
{
    if (folder.empty())
        return;
    const int fd = ::open(LockPath(name, folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    fd_ = fd;
}

InstanceLock::~InstanceLock()
{
    Release();
}

void InstanceLock::Release()
{
    if (fd_ >= 0) {
        ::close(fd_); // closing the file lets the lock go
        fd_ = -1;
    }
}

bool IsInstanceRunning(const std::string& name, const std::string& folder)
{
    if (folder.empty())
        return false;
    const int fd = ::open(LockPath(name, folder).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false; // never taken since the folder was made
    const bool running = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return running;
}

} // namespace orvan
