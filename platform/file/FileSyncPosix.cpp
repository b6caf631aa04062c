// The POSIX side of core/FileSync.h. Compiled into the core library (see core/CMakeLists.txt):
// the one place the core's file writers reach the system directly.
#include "core/FileSync.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvan {

int SyncFileToDisk(std::FILE* file)
{
    if (std::fflush(file) != 0)
        return errno != 0 ? errno : EIO;
    if (::fsync(::fileno(file)) != 0)
        return errno != 0 ? errno : EIO;
    return 0;
}

std::FILE* CreateNewFile(const std::string& path, unsigned permissions, int& errorNumber)
{
    errorNumber = 0;
    const bool usual = permissions == kUsualPermissions;
    const auto mode = static_cast<mode_t>(usual ? 0666u : permissions & 07777u);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        errorNumber = errno;
        return nullptr;
    }
    // open() narrows the mode by the process's mask; the caller asked for these bits exactly.
    if (!usual && ::fchmod(fd, mode) != 0) {
        errorNumber = errno;
        ::close(fd);
        ::unlink(path.c_str());
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        errorNumber = errno;
        ::close(fd);
        ::unlink(path.c_str());
    }
    return file;
}

void SyncFolderToDisk(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace orvan
