#pragma once
// Where the update checker looks for releases, and how it was asked to run.
//
// The server's base address comes from, in order: the command-line option --server URL, the
// line "server=URL" of the settings file beside the program, the maker's address (https). A
// plain http address is taken only when the user gave it; nothing on the way protects what
// comes from it.
//
// The settings file may also set "setup_limit_mib=N", the largest setup program (in MiB) that is
// downloaded.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvan::update {

inline constexpr char kDefaultServer[] = "https://www.quillmar.com";
inline constexpr char kSettingsFileName[] = "VersionScout.ini";
// Paths on the server.
inline constexpr char kVersionFilePath[] = "/download/applications/versioncheck/cvpb.txt";
inline constexpr char kSetupProgramPath[] = "/download/applications/ORVANV1Setup.exe";

enum class ScoutMode { Window, Check };

struct ScoutOptions {
    ScoutMode mode = ScoutMode::Window;
    std::string server; // empty: not given on the command line
    std::string language; // "nl" for Dutch; empty or "en": English (the scanner passes its own)
};

// Reads the command line (without the program name). Returns false with a message in error for
// an unknown option or a missing value.
bool ParseScoutArguments(const std::vector<std::string>& args, ScoutOptions& options, std::string& error);

// The value of "key=" in a settings file's text; "" when there is none (the last one counts).
// Blank lines and lines starting with "#" or ";" are ignored, and so are "[section]" lines.
std::string SettingFromText(std::string_view text, std::string_view key);
// Where the update checker's settings file is: beside the program (a build folder or a
// portable copy), else in the installation's share/orvan/ folder beside bin/. When neither
// exists, the path beside the program.
std::string ScoutSettingsPath(const std::string& program_folder);
// The text of a settings file; "" when the file does not exist or cannot be read.
std::string SettingsFileText(const std::string& path);
// The "server=" value of a settings text or file.
std::string ServerFromSettingsText(std::string_view text);
std::string ServerFromSettingsFile(const std::string& path);

// A "setup_limit_mib" value: a whole number of MiB from 1 to 65536, as bytes. Returns false
// with a message in error otherwise.
bool ParseSetupLimit(std::string_view mib, int64_t& bytes, std::string& error);

// True for an http:// or https:// address with a host and no blanks or control characters.
bool IsServerAddress(std::string_view url);
// True for a plain http:// address (no transport security).
bool IsPlainHttpAddress(std::string_view url);

// The base address without trailing "/" followed by path.
std::string ServerUrl(std::string_view base, std::string_view path);

} // namespace orvan::update
