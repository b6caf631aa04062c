// The libcurl downloader against the local server: progress, unknown sizes, HTTP failures,
// refused redirects, and that only whole files appear.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "HttpFixture.h"
#include "update/DownloadProgress.h"

using orvan::testing::HttpResponse;

namespace orvan::update::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CurlDownloaderTest : public HttpFixture {
protected:
    void Copy(const std::string& path)
    {
        ScoutDownloadEvents events(view_, boxes_);
        downloader_.Copy({server_.BaseUrl() + path, (folder_ / "data").string()}, events);
    }
};

TEST_F(CurlDownloaderTest, KnownSizeFeedsNoticeAndBar)
{
    const std::string body(2 * 1024 * 1024 + 100, 'x');
    server_.Serve("/files/big.bin", {200, "OK", body, true, {}});
    Copy("/files/big.bin");
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadFile(folder_ / "data" / "big.bin"), body);
    EXPECT_EQ(view_.notices.back(), "Download Completed");
    EXPECT_EQ(view_.notices[view_.notices.size() - 2], "Progress 2048 kb of 2048 kb");
    ASSERT_FALSE(view_.progress_steps.empty());
    EXPECT_EQ(view_.progress_steps.back(), 100);
    for (size_t i = 1; i < view_.progress_steps.size(); ++i)
        EXPECT_LE(view_.progress_steps[i - 1], view_.progress_steps[i]);
    EXPECT_EQ(server_.Requests().back().user_agent, "WebCopy");
}

TEST_F(CurlDownloaderTest, UnknownSizeShowsNoPercentage)
{
    const std::string body(64 * 1024, 'y');
    server_.Serve("/stream.bin", {200, "OK", body, false, {}});
    Copy("/stream.bin");
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadFile(folder_ / "data" / "stream.bin"), body);
    EXPECT_EQ(view_.notices[view_.notices.size() - 2], "Progress 64 kb");
    EXPECT_TRUE(view_.progress_steps.empty()) << "the bar stays where it was";
}

TEST_F(CurlDownloaderTest, FailedDownloadLeavesTheOldFileAndNoPart)
{
    std::ofstream(folder_ / "data" / "setup.bin") << "old";
    server_.Serve("/setup.bin", {500, "Internal Server Error", "oops", true, {}});
    Copy("/setup.bin");
    EXPECT_EQ(boxes_.boxes,
              (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 500 Internal Server Error"}}));
    EXPECT_EQ(ReadFile(folder_ / "data" / "setup.bin"), "old");
    EXPECT_FALSE(fs::exists(folder_ / "data" / "setup.bin.part"));

    // A connection that closes before the announced length is a broken transfer.
    HttpResponse cut{200, "OK", std::string(5000, 'c'), true, {}};
    cut.announced_length = 90000;
    server_.Serve("/setup.bin", cut);
    boxes_.boxes.clear();
    Copy("/setup.bin");
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Failed To Download Update"}}));
    EXPECT_EQ(ReadFile(folder_ / "data" / "setup.bin"), "old");
    EXPECT_FALSE(fs::exists(folder_ / "data" / "setup.bin.part"));
}

TEST_F(CurlDownloaderTest, RedirectsFollowOnlyHttp)
{
    server_.Serve("/moved.bin", {302, "Found", "", true, server_.BaseUrl() + "/real.bin"});
    server_.Serve("/real.bin", {200, "OK", "real", true, {}});
    Copy("/moved.bin");
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadFile(folder_ / "data" / "moved.bin"), "real");

    server_.Serve("/sneaky.bin", {302, "Found", "", true, "file:///etc/hostname"});
    Copy("/sneaky.bin");
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Failed To Download Update"}}));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "sneaky.bin"));
}

TEST_F(CurlDownloaderTest, ItemsItCannotWorkWithThrow)
{
    ScoutDownloadEvents events(view_, boxes_);
    EXPECT_THROW(downloader_.Copy({server_.BaseUrl() + "/", (folder_ / "data").string()}, events),
                 std::runtime_error);
    EXPECT_THROW(downloader_.Copy({server_.BaseUrl() + "/a.bin", (folder_ / "missing").string()}, events),
                 std::runtime_error);
    EXPECT_TRUE(server_.Requests().empty());
}

} // namespace
} // namespace orvan::update::testing
