/*
 * Builds the installed guide's path from the program folder and chooses that path or the online
 * address.
 */
#include "app/shell/UserGuide.h"

#include <filesystem>

namespace orvan {

std::string InstalledUserGuide(const std::string& programFolder)
{
    return (std::filesystem::path(programFolder) / ".." / "share" / "doc" / "orvan" / "user-guide.md")
        .lexically_normal()
        .string();
}

std::string UserGuideAddress(const std::string& programFolder, const std::string& onlineAddress)
{
    const std::string guide = InstalledUserGuide(programFolder);
    std::error_code ignored;
    // An error, such as a missing folder, goes into the error code and counts as no file, so the
    // online address is used.
    if (std::filesystem::is_regular_file(guide, ignored))
        return guide;
    return onlineAddress;
}

} // namespace orvan
