// The POSIX side of core/FileSync.h. Compiled into the core library (see core/CMakeLists.txt):
// the one place the core's file writers reach the system directly.
#include "core/FileSync.h"

#include <cerrno>
#include <fcntl.h>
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

void SyncFolderToDisk(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace orvan
