// The recent-files list in the data folder and the folders the file dialogs start in.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "session/DialogFolders.h"
#include "session/RecentFiles.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::TempFolder;

// Each test gets a fresh temporary folder. data ends in "/" because callers pass data folders that
// way, and ScansFolder appends "scans/" straight onto it. Made writes a one-byte file and returns
// its full path, so the entries exist when ReadRecentFiles checks for them.
struct RecentFilesTest : ::testing::Test {
    TempFolder folder;
    std::string data = folder.Path() + "/";
    std::string Made(const std::string& name) { return folder.Write(name, "x"); }
    static std::string ReadText(const std::string& path)
    {
        // The file is opened in binary mode so the stored line endings are read back unchanged.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST(RecentFilesText, ParsesLinesSkipsBlanksAndRepeatsAndKeepsEight)
{
    // The CR before LF is stripped, the blank line is skipped and the second "/a/x.osc" is
    // dropped, so the first occurrence keeps its place.
    EXPECT_EQ(ParseRecentFiles("/a/x.osc\r\n\n/b/y.omd\n/a/x.osc\n/c/z.osc"),
              (std::vector<std::string>{"/a/x.osc", "/b/y.omd", "/c/z.osc"}));
    EXPECT_TRUE(ParseRecentFiles("").empty());
    std::string many;
    // Twelve lines go in; ParseRecentFiles keeps the first kRecentFilesKept from the front, so
    // "/f0.osc" stays first.
    for (int i = 0; i < 12; ++i)
        many += "/f" + std::to_string(i) + ".osc\n";
    const std::vector<std::string> kept = ParseRecentFiles(many);
    ASSERT_EQ(kept.size(), kRecentFilesKept);
    EXPECT_EQ(kept.front(), "/f0.osc");
    EXPECT_EQ(ParseRecentFiles(FormatRecentFiles(kept)), kept);
    // A path with blanks and non-ASCII letters survives the round trip.
    const std::vector<std::string> odd{"/home/me/my scans/büste 1.omd"};
    EXPECT_EQ(ParseRecentFiles(FormatRecentFiles(odd)), odd);
}

TEST(RecentFilesText, TheNewestComesFirstOnceAndTheOldestFallsOff)
{
    std::vector<std::string> list;
    // Adding f0 through f8 newest-first gives f8 down to f0; trimming to eight drops f0, which
    // leaves f1 at the back.
    for (int i = 0; i < 9; ++i)
        list = WithRecentFile(list, "/f" + std::to_string(i) + ".osc");
    ASSERT_EQ(list.size(), kRecentFilesKept);
    EXPECT_EQ(list.front(), "/f8.osc");
    EXPECT_EQ(list.back(), "/f1.osc");
    // Re-adding an entry already in the list moves it to the front rather than duplicating it, and
    // the size stays the same.
    list = WithRecentFile(list, "/f4.osc");
    EXPECT_EQ(list.front(), "/f4.osc");
    EXPECT_EQ(std::count(list.begin(), list.end(), "/f4.osc"), 1);
    EXPECT_EQ(list.size(), kRecentFilesKept);
}

TEST_F(RecentFilesTest, AddedFilesAreReadBackNewestFirstAndGoneFilesDropped)
{
    EXPECT_TRUE(ReadRecentFiles(data).empty()); // no list yet
    const std::string a = Made("a.osc"), b = Made("b.omd"), c = Made("c.osc");
    // Adding a, b, c and then a again gives a, c, b, because the repeat of a moves it to the
    // front.
    for (const std::string& path : {a, b, c, a})
        ASSERT_TRUE(AddRecentFile(data, path));
    EXPECT_EQ(ReadRecentFiles(data), (std::vector<std::string>{a, c, b}));

    // Reading skips files that no longer exist, but the stored text still holds b until the next
    // write.
    std::filesystem::remove(b);
    EXPECT_EQ(ReadRecentFiles(data), (std::vector<std::string>{a, c}));
    // The next write leaves the gone file out of the stored text as well.
    ASSERT_TRUE(AddRecentFile(data, c));
    EXPECT_EQ(ParseRecentFiles(ReadText(RecentFilesPath(data))), (std::vector<std::string>{c, a}));
    ASSERT_TRUE(RemoveRecentFile(data, a));
    EXPECT_EQ(ReadRecentFiles(data), (std::vector<std::string>{c}));
}

TEST_F(RecentFilesTest, RelativeNamesAreKeptAsFullPaths)
{
    const std::string a = Made("rel.osc");
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory is restored before the ASSERT, so a failed add cannot leave later
    // tests running in the temporary folder.
    std::filesystem::current_path(folder.path());
    const bool added = AddRecentFile(data, "./rel.osc");
    std::filesystem::current_path(before);
    ASSERT_TRUE(added);
    EXPECT_EQ(ReadRecentFiles(data), std::vector<std::string>{a});
}

TEST_F(RecentFilesTest, AListThatCannotBeWrittenIsNoError)
{
    // A data folder that does not exist makes the add return false and the read return empty, and
    // neither call throws.
    EXPECT_FALSE(AddRecentFile(data + "missing/", Made("a.osc")));
    EXPECT_TRUE(ReadRecentFiles(data + "missing/").empty());
}

TEST_F(RecentFilesTest, DialogsStartInTheScansFolderThenInTheLastFolderUsed)
{
    DialogFolders folders;
    // ScansFolder only builds the path; the folder is created by DialogStartFolder.
    const std::string scans = ScansFolder(data);
    EXPECT_EQ(scans, data + "scans/");
    EXPECT_FALSE(std::filesystem::exists(scans));
    EXPECT_EQ(DialogStartFolder(folders, data), scans);
    EXPECT_TRUE(std::filesystem::is_directory(scans)); // made on first use

    std::filesystem::create_directories(folder.path() / "exports");
    // Remembering a file that was picked makes its folder, with a trailing slash, the next start
    // folder.
    RememberDialogChoice(folders, folder.File("exports/model.obj"));
    EXPECT_EQ(DialogStartFolder(folders, data), folder.Path() + "/exports/");
    // A folder removed since falls back to the scans folder.
    std::filesystem::remove_all(folder.path() / "exports");
    EXPECT_EQ(DialogStartFolder(folders, data), scans);
    // Without a data folder or a usable one: the dialog's own default.
    EXPECT_EQ(DialogStartFolder({}, ""), "");
    // A data folder that is really a file followed by "/" cannot hold a scans folder, so the
    // dialog falls back to "".
    EXPECT_EQ(DialogStartFolder({}, Made("file") + "/"), "");
}

} // namespace
} // namespace orvan
