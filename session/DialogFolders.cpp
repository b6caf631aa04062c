/*
 * Picks and remembers the folder a file dialog starts in; lastUsed is the only state kept between
 * calls, and any filesystem error counts as no folder.
 */
#include "session/DialogFolders.h"

#include <filesystem>
#include <system_error>

namespace orvan {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::path(path), error);
}

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::string ScansFolder(const std::string& dataFolder)
{
    return dataFolder + kScansFolderName + '/';
}

std::string DialogStartFolder(const DialogFolders& folders, const std::string& dataFolder)
{
    // A remembered folder that was deleted since is passed over.
    if (IsFolder(folders.lastUsed))
        return folders.lastUsed;
    if (dataFolder.empty())
        return {};
    const std::string scans = ScansFolder(dataFolder);
    std::error_code error;
    // Errors here are ignored; the IsFolder check below decides the result.
    fs::create_directories(fs::path(scans), error);
    return IsFolder(scans) ? scans : std::string();
}

void RememberDialogChoice(DialogFolders& folders, const std::string& chosenPath)
{
    std::error_code error;
    // A relative choice resolves against the current directory: "scans/a.osc" chosen from
    // "/home/u" is remembered as "/home/u/scans/".
    const fs::path absolute = fs::absolute(fs::path(chosenPath), error);
    // On failure the previous folder stays.
    if (error || !absolute.has_parent_path())
        return;
    folders.lastUsed = WithSlash(absolute.parent_path().lexically_normal().string());
}

} // namespace orvan
