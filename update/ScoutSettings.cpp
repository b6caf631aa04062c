#include "update/ScoutSettings.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace orvan::update {
namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

bool ParseScoutArguments(const std::vector<std::string>& args, ScoutOptions& options, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--check") {
            options.mode = ScoutMode::Check;
        } else if (arg == "--server") {
            if (i + 1 >= args.size()) {
                error = "--server needs an address";
                return false;
            }
            options.server = args[++i];
        } else if (arg.rfind("--server=", 0) == 0) {
            options.server = arg.substr(9);
        } else if (arg == "--language") {
            if (i + 1 >= args.size() || (args[i + 1] != "en" && args[i + 1] != "nl")) {
                error = "--language needs en or nl";
                return false;
            }
            options.language = args[++i];
        } else {
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    if (!options.server.empty() && !IsServerAddress(options.server)) {
        error = "not an http:// or https:// address: \"" + options.server + "\"";
        return false;
    }
    return true;
}

std::string SettingFromText(std::string_view text, std::string_view key)
{
    std::string value;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#' || line.front() == ';' || line.front() == '[')
            continue;
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        if (Trim(line.substr(0, equals)) == key)
            value = Trim(line.substr(equals + 1));
    }
    return value;
}

std::string SettingsFileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ScoutSettingsPath(const std::string& program_folder)
{
    const std::string beside = program_folder + "/" + kSettingsFileName;
    const std::string installed = program_folder + "/../share/orvan/" + kSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec))
        return installed;
    return beside;
}

std::string ServerFromSettingsText(std::string_view text)
{
    return SettingFromText(text, "server");
}

std::string ServerFromSettingsFile(const std::string& path)
{
    return ServerFromSettingsText(SettingsFileText(path));
}

bool ParseSetupLimit(std::string_view mib, int64_t& bytes, std::string& error)
{
    constexpr int64_t kMostMib = 65536;
    int64_t value = 0;
    bool valid = !mib.empty();
    for (const char c : mib) {
        // Past kMostMib the value stops growing, so that no number of digits overflows it.
        valid = valid && c >= '0' && c <= '9';
        if (valid && value <= kMostMib)
            value = value * 10 + (c - '0');
    }
    if (!valid || value < 1 || value > kMostMib) {
        error = "setup_limit_mib must be a whole number of MiB from 1 to " + std::to_string(kMostMib) +
                ", not \"" + std::string(mib) + "\"";
        return false;
    }
    bytes = value << 20;
    return true;
}

bool IsServerAddress(std::string_view url)
{
    size_t host_start = 0;
    if (StartsWithNoCase(url, "http://"))
        host_start = 7;
    else if (StartsWithNoCase(url, "https://"))
        host_start = 8;
    else
        return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return host_start < url.size() && url[host_start] != '/';
}

bool IsPlainHttpAddress(std::string_view url)
{
    return StartsWithNoCase(url, "http://");
}

std::string ServerUrl(std::string_view base, std::string_view path)
{
    while (!base.empty() && base.back() == '/')
        base.remove_suffix(1);
    return std::string(base) + std::string(path);
}

} // namespace orvan::update
