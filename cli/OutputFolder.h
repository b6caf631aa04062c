#pragma once
// The folder a command writes a scene into: a scene written over an older one would mix their
// frames, so only a new or an empty folder is taken.

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace orvan::cli {

inline bool FolderIsNewOrEmpty(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec))
        return true;
    return std::filesystem::is_directory(folder, ec) && std::filesystem::is_empty(folder, ec);
}

// Says why `folder` is not taken, for `orvan-cli COMMAND`; false when it is taken.
inline bool RefuseUsedFolder(const char* command, const std::filesystem::path& folder)
{
    if (FolderIsNewOrEmpty(folder))
        return false;
    std::fprintf(stderr, "orvan-cli %s: %s exists and is not an empty folder; choose a new one\n", command,
                 folder.string().c_str());
    return true;
}

} // namespace orvan::cli
