#pragma once
// Where the update checker looks for releases, and how it was asked to run.
//
// The server's base address comes from, in order: the command-line option --server URL, the
// line "server=URL" of the settings file beside the program, the maker's address.

#include <string>
#include <string_view>
#include <vector>

namespace orvan::update {

inline constexpr char kDefaultServer[] = "http://www.quillmar.com";
inline constexpr char kSettingsFileName[] = "VersionScout.ini";
// Paths on the server.
inline constexpr char kVersionFilePath[] = "/download/applications/versioncheck/cvpb.txt";
inline constexpr char kSetupProgramPath[] = "/download/applications/ORVANV1Setup.exe";

enum class ScoutMode { Window, Check };

struct ScoutOptions {
    ScoutMode mode = ScoutMode::Window;
    std::string server; // empty: not given on the command line
};

// Reads the command line (without the program name). Returns false with a message in error for
// an unknown option or a missing value.
bool ParseScoutArguments(const std::vector<std::string>& args, ScoutOptions& options, std::string& error);

// The "server=" value of a settings file's text; "" when there is none. Blank lines and lines
// starting with "#" or ";" are ignored, and so are "[section]" lines.
std::string ServerFromSettingsText(std::string_view text);
// The same for a file; "" when the file does not exist or cannot be read.
std::string ServerFromSettingsFile(const std::string& path);

// True for an http:// or https:// address with a host and no blanks or control characters.
bool IsServerAddress(std::string_view url);

// The base address without trailing "/" followed by path.
std::string ServerUrl(std::string_view base, std::string_view path);

} // namespace orvan::update
