#pragma once
// The scan and model files opened or saved last, newest first, for "Open Recent". Kept in the
// data folder as a text file of one full path per line, so that it survives the run and can be
// read and mended by hand. Files that are gone are left out.

#include <string>
#include <string_view>
#include <vector>

namespace orvan {

inline constexpr size_t kRecentFilesKept = 8;
inline constexpr const char* kRecentFilesName = "RecentFiles.txt";

// dataFolder ends with '/'.
std::string RecentFilesPath(const std::string& dataFolder);

// The list a text holds: one path a line (CR LF or LF), blank lines and repeats skipped, at
// most kRecentFilesKept.
std::vector<std::string> ParseRecentFiles(std::string_view text);
std::string FormatRecentFiles(const std::vector<std::string>& paths);
// path in front; an earlier entry of it goes, and the list keeps at most kRecentFilesKept.
std::vector<std::string> WithRecentFile(std::vector<std::string> paths, const std::string& path);

// The stored list without the files that no longer exist; empty when there is none.
std::vector<std::string> ReadRecentFiles(const std::string& dataFolder);
// Puts path (made absolute) in front of the stored list and writes it back. False when the file
// could not be written; the list is a convenience, so callers need not tell the user.
bool AddRecentFile(const std::string& dataFolder, const std::string& path);
// Takes path out of the stored list (a file found missing when chosen).
bool RemoveRecentFile(const std::string& dataFolder, const std::string& path);

} // namespace orvan
