#pragma once
// The addresses the "Main" page's buttons open. They are settings of the file the update checker
// reads beside the program ("home_page=", "forum=", "quick_start="); missing ones are made from
// its "server=" line, or else from the update checker's default server. "user_guide=" names the
// user guide's address.

#include <string>

namespace orvan {

struct WebAddresses {
    std::string homePage;
    std::string forum;
    std::string quickStart; // the quick start guide (PDF)
    std::string userGuide;  // the user guide, where no copy is installed
};

inline constexpr char kQuickStartPath[] = "/download/manuals/ORVANquickstart.pdf";
inline constexpr char kForumPath[] = "/forum/";
inline constexpr char kUserGuidePath[] = "/download/manuals/user-guide.html";

WebAddresses WebAddressesFromSettingsText(const std::string& text);
// Reads the settings file in programFolder (which ends with "/").
WebAddresses WebAddressesFor(const std::string& programFolder);

} // namespace orvan
