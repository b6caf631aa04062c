// The writer every file replacement goes through: the previous file survives anything short of a
// Commit, and a Commit keeps what the replaced file was allowed to be.

#include "core/AtomicFileWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace orvan {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AtomicFileWriter, WithoutCommitThePreviousFileStaysAndNothingIsLeft)
{
    TempFolder dir;
    const std::string path = dir.Write("f", "old");
    {
        AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open()) << writer.Error();
        ASSERT_TRUE(writer.Write("new"));
    } // destroyed without Commit
    AtomicFileWriter discarded(path);
    ASSERT_TRUE(discarded.Open());
    ASSERT_TRUE(discarded.Write("new"));
    discarded.Discard();
    EXPECT_FALSE(discarded.Commit());
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f"});
}

TEST(AtomicFileWriter, TheNewFileHasTheReplacedFilesPermissionsFromTheStartButNotItsSetIdBits)
{
    TempFolder dir;
    struct Case {
        fs::perms before, after;
    };
    const fs::perms rw = fs::perms::owner_read | fs::perms::owner_write;
    for (const Case& c : {Case{rw, rw}, Case{rw | fs::perms::others_read, rw | fs::perms::others_read},
                          Case{rw | fs::perms::owner_exec | fs::perms::set_uid, rw | fs::perms::owner_exec}}) {
        const std::string path = dir.Write("f", "old");
        fs::permissions(path, c.before, fs::perm_options::replace);
        AtomicFileWriter writer(path);
        ASSERT_TRUE(writer.Open()) << writer.Error();
        // While the bytes are written, the temporary file is no more open than the final one.
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().string() != path) {
                EXPECT_EQ(fs::status(entry.path()).permissions(), c.after) << entry.path();
            }
        }
        ASSERT_TRUE(writer.Write("new"));
        ASSERT_TRUE(writer.Commit()) << writer.Error();
        EXPECT_EQ(ReadAll(path), "new");
        EXPECT_EQ(fs::status(path).permissions(), c.after);
        fs::permissions(path, rw, fs::perm_options::replace);
    }
}

TEST(AtomicFileWriter, AReadOnlyFileIsNotReplaced)
{
    TempFolder dir;
    const std::string path = dir.Write("f", "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read, fs::perm_options::replace);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(path, "new", error));
    EXPECT_EQ(error, "\"" + path + "\" is read-only");
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"f"});
}

TEST(AtomicFileWriter, FailuresNameTheFileAndLeaveNothingBehind)
{
    TempFolder dir;
    fs::create_directories(dir.path() / "folder" / "inside");
    std::string error;
    // A folder cannot be replaced by a file; a missing folder cannot take one.
    EXPECT_FALSE(WriteFileAtomically(dir.File("folder"), "new", error));
    EXPECT_NE(error.find("cannot replace \"" + dir.File("folder") + "\""), std::string::npos) << error;
    EXPECT_FALSE(WriteFileAtomically(dir.File("none/f"), "new", error));
    EXPECT_NE(error.find("cannot create a file beside \"" + dir.File("none/f") + "\""), std::string::npos)
        << error;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder"});
    EXPECT_TRUE(fs::is_directory(dir.path() / "folder" / "inside"));
}

} // namespace
} // namespace orvan
