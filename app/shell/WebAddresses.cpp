/*
 * Builds the "Main" page's addresses from the update checker's settings text. A key's own value is
 * used when it is a server address; otherwise ServerUrl makes the address from the server and that
 * page's path.
 */
#include "app/shell/WebAddresses.h"

#include "update/ScoutSettings.h"

namespace orvan {

WebAddresses WebAddressesFromSettingsText(const std::string& text)
{
    using namespace update;
    std::string server = ServerFromSettingsText(text);
    // A missing or invalid "server=" value falls back to the update checker's default server.
    if (!IsServerAddress(server))
        server = kDefaultServer;
    auto setting = [&](const char* key, const char* path) {
        const std::string value = SettingFromText(text, key);
        return IsServerAddress(value) ? value : ServerUrl(server, path);
    };
    return {setting("home_page", "/"), setting("forum", kForumPath), setting("quick_start", kQuickStartPath),
            setting("user_guide", kUserGuidePath)};
}

WebAddresses WebAddressesFor(const std::string& programFolder)
{
    return WebAddressesFromSettingsText(update::SettingsFileText(programFolder + update::kSettingsFileName));
}

} // namespace orvan
