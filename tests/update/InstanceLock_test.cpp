#include "platform/instance/InstanceLock.h"

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace orvan {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("orvan_lock_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(InstanceLockTest, OneHolderAtATime)
{
    const std::string folder = folder_.string();
    EXPECT_FALSE(IsInstanceRunning(kScannerInstanceName, folder));
    {
        InstanceLock first(kScannerInstanceName, folder);
        ASSERT_TRUE(first.Held());
        EXPECT_TRUE(IsInstanceRunning(kScannerInstanceName, folder));
        InstanceLock second(kScannerInstanceName, folder);
        EXPECT_FALSE(second.Held());
        EXPECT_FALSE(IsInstanceRunning("OtherForm", folder));
        EXPECT_TRUE(IsInstanceRunning(kScannerInstanceName, folder)) << "asking does not take the lock away";
    }
    EXPECT_FALSE(IsInstanceRunning(kScannerInstanceName, folder));
    InstanceLock again(kScannerInstanceName, folder);
    EXPECT_TRUE(again.Held());
    again.Release();
    EXPECT_FALSE(IsInstanceRunning(kScannerInstanceName, folder));
}

TEST_F(InstanceLockTest, AnotherProcessSeesTheLock)
{
    const std::string folder = folder_.string();
    InstanceLock scanner(kScannerInstanceName, folder);
    ASSERT_TRUE(scanner.Held());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Exit codes: 0 when the child sees the scanner and cannot take its lock.
        const bool sees = IsInstanceRunning(kScannerInstanceName, folder);
        InstanceLock second(kScannerInstanceName, folder);
        ::_exit(sees && !second.Held() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(InstanceLockTest, LockFolderIsPrivate)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved_value = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
    EXPECT_EQ(InstanceLockFolder(), folder_.string() + "/orvan/");
    EXPECT_EQ(fs::status(folder_ / "orvan").permissions() & fs::perms::all, fs::perms::owner_all);

    // A link in place of the folder is not followed; the temporary folder is used instead.
    fs::remove(folder_ / "orvan");
    fs::create_directories(folder_ / "elsewhere");
    fs::create_directory_symlink(folder_ / "elsewhere", folder_ / "orvan");
    const std::string fallback = InstanceLockFolder();
    EXPECT_NE(fallback, folder_.string() + "/orvan/");
    EXPECT_NE(fallback.find("/orvan-"), std::string::npos);

    if (saved)
        ::setenv("XDG_RUNTIME_DIR", saved_value.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// Another account made the shared temporary folder's name first (here: a folder anyone may
// write into, which is refused the same way): the scanner still finds a lock folder of its own
// instead of believing another copy runs.
TEST_F(InstanceLockTest, ATemporaryFolderTakenByAnotherAccountIsPassedOver)
{
    struct SavedVariable {
        const char* name;
        std::string value;
        bool set;
        explicit SavedVariable(const char* n) : name(n), set(std::getenv(n) != nullptr)
        {
            if (set)
                value = std::getenv(n);
        }
        ~SavedVariable()
        {
            if (set)
                ::setenv(name, value.c_str(), 1);
            else
                ::unsetenv(name);
        }
    };
    const SavedVariable runtime("XDG_RUNTIME_DIR"), temp("TMPDIR"), cache("XDG_CACHE_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", (folder_ / "tmp").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (folder_ / "cache").c_str(), 1);
    const fs::path squatted = folder_ / "tmp" / ("orvan-" + std::to_string(::getuid()));
    fs::create_directories(squatted);
    fs::permissions(squatted, fs::perms::all, fs::perm_options::replace);

    const std::string folder = InstanceLockFolder();
    EXPECT_EQ(folder, (folder_ / "cache" / "orvan").string() + "/");
    InstanceLock scanner(kScannerInstanceName, folder);
    EXPECT_TRUE(scanner.Held());
    EXPECT_TRUE(fs::is_empty(squatted));
}

} // namespace
} // namespace orvan
