#pragma once
// Asking the system to put written bytes on the disk, so that a file renamed over another one is
// whole after a crash or a power cut, not just in the system's cache; and creating a file with
// its final permissions from the start, so that a private file's bytes are never readable by
// others while it is written. The standard library has
// no such call: the implementation is chosen per operating system (platform/file).

#include <cstdio>
#include <string>

namespace orvan {

// Flushes the stream's buffer and then the file's data to the disk. 0, or the error number.
int SyncFileToDisk(std::FILE* file);

// The permissions of a new file as the system gives them (read and write for all, less the
// process's file mode mask).
inline constexpr unsigned kUsualPermissions = ~0u;

// Creates path as a new file for writing (never an existing file, nor through a link planted
// under its name) with the permission bits given (as in 0640), exactly: the process's file mode
// mask does not narrow them; or with kUsualPermissions. nullptr with the error number in
// errorNumber on failure.
std::FILE* CreateNewFile(const std::string& path, unsigned permissions, int& errorNumber);

// Puts the folder's list of names on the disk (after a rename in it). Best effort: a system or
// file system that cannot do it is not an error.
void SyncFolderToDisk(const std::string& folder);

} // namespace orvan
