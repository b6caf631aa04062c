// The libcurl downloader against the local server: progress, unknown sizes, HTTP failures,
// refused redirects, that only whole files appear, size and time limits, cancelling, and that
// a link in the download folder is never written through.
#include <chrono>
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
    void Copy(const std::string& path, int64_t max_bytes = 0)
    {
        ScoutDownloadEvents events(view_, boxes_);
        DownloadItem item{server_.BaseUrl() + path, (folder_ / "data").string()};
        item.max_bytes = max_bytes;
        downloader_.Copy(item, events);
    }
    // Seconds that f takes.
    template <class F> static double Seconds(F&& f)
    {
        const auto start = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Cancels once the copy has brought more than after_bytes.
class CancellingEvents : public ScoutDownloadEvents {
public:
    CancellingEvents(ScoutView& view, MessageBoxes& boxes, int64_t after_bytes)
        : ScoutDownloadEvents(view, boxes), after_bytes_(after_bytes)
    {
    }
    void OnProgress(int file_index, int64_t bytes_so_far, int64_t total_bytes) override
    {
        ScoutDownloadEvents::OnProgress(file_index, bytes_so_far, total_bytes);
        if (bytes_so_far > after_bytes_)
            cancelled_ = true;
    }
    bool Cancelled() const override { return cancelled_; }

private:
    int64_t after_bytes_;
    bool cancelled_ = false;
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
    EXPECT_EQ(boxes_.boxes,
              (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 302 redirect refused: "
                                                 "file:///etc/hostname is not http or https"}}));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "sneaky.bin"));
}

TEST_F(CurlDownloaderTest, SizeLimitRefusesLargerFilesAnnouncedOrNot)
{
    constexpr int64_t kLimit = 64 * 1024;
    const std::string exact(kLimit, 'v');
    struct Case {
        const char* name;
        HttpResponse response;
        bool arrives;
    };
    HttpResponse endless{200, "OK", std::string(16 * 1024, 'e'), false, {}};
    endless.endless = true;
    const Case kCases[] = {
        {"exactly the limit, announced", {200, "OK", exact, true, {}}, true},
        {"exactly the limit, not announced", {200, "OK", exact, false, {}}, true},
        {"one byte over, announced", {200, "OK", exact + "!", true, {}}, false},
        {"one byte over, not announced", {200, "OK", exact + "!", false, {}}, false},
        {"a stream without end", endless, false},
    };
    for (const Case& c : kCases) {
        boxes_.boxes.clear();
        fs::remove(folder_ / "data" / "cvpb.txt");
        server_.Serve("/cvpb.txt", c.response);
        const double seconds = Seconds([&] { Copy("/cvpb.txt", kLimit); });
        if (c.arrives) {
            EXPECT_TRUE(boxes_.boxes.empty()) << c.name;
            EXPECT_EQ(ReadFile(folder_ / "data" / "cvpb.txt"), exact) << c.name;
        } else {
            EXPECT_EQ(boxes_.boxes,
                      (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 27 File too large (over "
                                                         "65536 bytes)"}}))
                << c.name;
            EXPECT_FALSE(fs::exists(folder_ / "data" / "cvpb.txt")) << c.name;
        }
        EXPECT_FALSE(fs::exists(folder_ / "data" / "cvpb.txt.part")) << c.name;
        EXPECT_LT(seconds, 5.0) << c.name;
    }
}

TEST_F(CurlDownloaderTest, StalledAndEndlessTransfersTimeOut)
{
    CurlDownloaderOptions options;
    options.low_speed_bytes_per_s = 1000;
    // curl measures the speed once a second: a stall time of one second would race with that.
    options.stall_timeout_s = 2;
    CurlDownloader downloader(options);
    ScoutDownloadEvents events(view_, boxes_);

    // A byte every 200 ms: far below the low speed.
    HttpResponse trickle{200, "OK", "x", false, {}};
    trickle.endless = true;
    trickle.pause_ms = 200;
    server_.Serve("/slow.bin", trickle);
    double seconds = Seconds([&] {
        downloader.Copy({server_.BaseUrl() + "/slow.bin", (folder_ / "data").string()}, events);
    });
    EXPECT_EQ(boxes_.boxes,
              (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 110 Connection timed "
                                                 "out (under 1000 bytes/s for 2 s)"}}));
    EXPECT_LT(seconds, 8.0);
    EXPECT_FALSE(fs::exists(folder_ / "data" / "slow.bin"));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "slow.bin.part"));

    // Fast enough never to stall, but without end: the whole-transfer limit ends it.
    HttpResponse endless{200, "OK", std::string(8 * 1024, 'e'), false, {}};
    endless.endless = true;
    endless.pause_ms = 5;
    server_.Serve("/endless.bin", endless);
    boxes_.boxes.clear();
    DownloadItem item{server_.BaseUrl() + "/endless.bin", (folder_ / "data").string()};
    item.timeout_s = 3;
    seconds = Seconds([&] { downloader.Copy(item, events); });
    EXPECT_EQ(boxes_.boxes,
              (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 110 Connection timed "
                                                 "out (the download took over 3 s)"}}));
    EXPECT_GE(seconds, 2.9);
    EXPECT_LT(seconds, 8.0);
    EXPECT_FALSE(fs::exists(folder_ / "data" / "endless.bin.part"));
}

TEST_F(CurlDownloaderTest, CancelEndsTheCopyWithoutFileOrEvent)
{
    HttpResponse endless{200, "OK", std::string(8 * 1024, 'e'), false, {}};
    endless.endless = true;
    endless.pause_ms = 5;
    server_.Serve("/setup.bin", endless);
    CancellingEvents events(view_, boxes_, 100 * 1024);
    const double seconds = Seconds([&] {
        downloader_.Copy({server_.BaseUrl() + "/setup.bin", (folder_ / "data").string()}, events);
    });
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_NE(view_.notices.back(), "Download Completed");
    EXPECT_FALSE(fs::exists(folder_ / "data" / "setup.bin"));
    EXPECT_FALSE(fs::exists(folder_ / "data" / "setup.bin.part"));
}

TEST_F(CurlDownloaderTest, ALinkWhereThePartFileGoesIsNotWrittenThrough)
{
    const fs::path victim = folder_ / "victim.txt";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, folder_ / "data" / "setup.bin.part");
    fs::create_symlink(victim, folder_ / "data" / "setup.bin");
    server_.Serve("/setup.bin", {200, "OK", "fresh", true, {}});
    Copy("/setup.bin");
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(ReadFile(victim), "keep me");
    EXPECT_FALSE(fs::is_symlink(folder_ / "data" / "setup.bin"));
    EXPECT_EQ(ReadFile(folder_ / "data" / "setup.bin"), "fresh");
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "data" / "setup.bin.part")));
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
