#pragma once
// Asking the system to put written bytes on the disk, so that a file renamed over another one is
// whole after a crash or a power cut, not just in the system's cache. The standard library has
// no such call: the implementation is chosen per operating system (platform/file).

#include <cstdio>
#include <string>

namespace orvan {

// Flushes the stream's buffer and then the file's data to the disk. 0, or the error number.
int SyncFileToDisk(std::FILE* file);

// Puts the folder's list of names on the disk (after a rename in it). Best effort: a system or
// file system that cannot do it is not an error.
void SyncFolderToDisk(const std::string& folder);

} // namespace orvan
