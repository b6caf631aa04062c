/*
 * Keeps the recent-file list as a text file in the data folder. Each change reads the stored text,
 * parses it, edits the list in memory and writes the whole text back over the file. Files no
 * longer present as regular files are dropped from what ReadRecentFiles returns, and from the file
 * at the next Add or Remove.
 */
#include "session/RecentFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace orvan {
namespace {

namespace fs = std::filesystem;

// Uses the error_code overload, so a path that cannot be checked counts as missing instead of
// throwing.
bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::is_regular_file(fs::path(path), error);
}

std::vector<std::string> ReadStored(const std::string& dataFolder)
{
    std::ifstream in(fs::path(RecentFilesPath(dataFolder)), std::ios::binary);
    // A missing or unreadable file gives an empty list.
    if (!in)
        return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseRecentFiles(text.str());
}

bool WriteStored(const std::string& dataFolder, const std::vector<std::string>& paths)
{
    std::ofstream out(fs::path(RecentFilesPath(dataFolder)), std::ios::binary | std::ios::trunc);
    out << FormatRecentFiles(paths);
    // Succeeds only when the stream is still good after the flush; a file that could not be opened
    // fails here too.
    return static_cast<bool>(out.flush());
}

std::vector<std::string> Existing(std::vector<std::string> paths)
{
    std::erase_if(paths, [](const std::string& path) { return !Exists(path); });
    return paths;
}

} // namespace

std::string RecentFilesPath(const std::string& dataFolder)
{
    return dataFolder + kRecentFilesName;
}

std::vector<std::string> ParseRecentFiles(std::string_view text)
{
    std::vector<std::string> paths;
    // Stops after kRecentFilesKept entries even when more text follows; skipped blanks and repeats
    // do not count.
    while (!text.empty() && paths.size() < kRecentFilesKept) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The last line needs no newline: npos empties text and ends the loop after it.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || std::find(paths.begin(), paths.end(), line) != paths.end())
            continue;
        paths.emplace_back(line);
    }
    return paths;
}

std::string FormatRecentFiles(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += path + '\n';
    return text;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> paths, const std::string& path)
{
    // [a,b,c] with b gives [b,a,c]. A full list of 8 with a new path drops the oldest entry.
    std::erase(paths, path);
    paths.insert(paths.begin(), path);
    if (paths.size() > kRecentFilesKept)
        paths.resize(kRecentFilesKept);
    return paths;
}

std::vector<std::string> ReadRecentFiles(const std::string& dataFolder)
{
    return Existing(ReadStored(dataFolder));
}

bool AddRecentFile(const std::string& dataFolder, const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(fs::path(path), error);
    // When making the path absolute fails, it is stored as given.
    const std::string full = error ? path : absolute.lexically_normal().string();
    return WriteStored(dataFolder, WithRecentFile(Existing(ReadStored(dataFolder)), full));
}

bool RemoveRecentFile(const std::string& dataFolder, const std::string& path)
{
    std::vector<std::string> paths = ReadStored(dataFolder);
    // Removes by exact string, so path must match the entry as it was read from the list.
    std::erase(paths, path);
    return WriteStored(dataFolder, Existing(std::move(paths)));
}

} // namespace orvan
