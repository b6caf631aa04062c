#pragma once
// Where F1 finds the user guide: the copy the package installs with its documents
// (share/doc/orvan beside the program's bin folder), else the maker's web page.

#include <string>

namespace orvan {

// The installed guide for a program in programFolder (ending with "/"), whether or not it exists.
std::string InstalledUserGuide(const std::string& programFolder);

// What to open: the installed guide's path when it exists, else onlineAddress.
std::string UserGuideAddress(const std::string& programFolder, const std::string& onlineAddress);

} // namespace orvan
