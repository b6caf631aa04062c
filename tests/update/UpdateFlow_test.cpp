// The check and update flows against a downloader that serves files from memory; the same
// flows against a real server and libcurl are in the http tests.
#include "update/UpdateFlow.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ScoutFakes.h"
#include "update/Sha256.h"
#include "update/TerminalCheck.h"
#include "update/VersionCheck.h"

namespace orvan::update {
namespace {

namespace fs = std::filesystem;
using testing::Box;

class MemoryDownloader : public Downloader {
public:
    void Copy(const DownloadItem& item, DownloadEvents& events) override
    {
        urls.push_back(item.url);
        items.push_back(item);
        if (throw_on_copy)
            throw std::runtime_error("no folder");
        if (events.Cancelled())
            return;
        const auto found = files.find(item.url);
        if (found == files.end()) {
            events.OnErrorInfo(404, "Not Found");
            return;
        }
        const auto size = static_cast<int64_t>(found->second.size());
        events.OnProgress(0, size / 2, size);
        events.OnProgress(0, size, size);
        std::ofstream(fs::path(item.target_folder) / UrlFileName(item.url), std::ios::binary)
            << found->second;
        events.OnDone();
    }
    std::map<std::string, std::string> files;
    std::vector<std::string> urls;
    std::vector<DownloadItem> items;
    bool throw_on_copy = false;
};

class UpdateFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ =
            fs::temp_directory_path() / ("orvan_update_flow_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        session_.data_folder = folder_.string() + "/";
        session_.server = "http://updates.test";
        session_.installed_release = 5;
    }
    void TearDown() override { fs::remove_all(folder_); }

    void Publish(int release, const std::string& setup, const std::string& digest, const std::string& name)
    {
        downloader_.files["http://updates.test/download/applications/versioncheck/cvpb.txt"] =
            "1\r\n1\r\n" + std::to_string(release) + "\r\nx\r\n-1\r\n0\r\n0\r\n" + digest + "\r\n" + name +
            "\r\n";
        downloader_.files["http://updates.test/download/applications/ORVANV1Setup.exe"] = setup;
    }

    UpdateOutcome CheckThenUpdate()
    {
        const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
        EXPECT_EQ(check.outcome, CheckOutcome::UpdateAvailable) << check.detail;
        boxes_.boxes.clear();
        UpdateServices services{downloader_, launcher_, [this] { return scanner_running_; }};
        return RunUpdate(session_, services, view_, boxes_);
    }

    fs::path folder_;
    ScoutSession session_{};
    MemoryDownloader downloader_;
    testing::RecordingView view_;
    testing::RecordingBoxes boxes_;
    testing::RecordingLauncher launcher_;
    bool scanner_running_ = false;
};

TEST_F(UpdateFlowTest, UpdateShowsItsStepsWaitsAndStartsTheVerifiedSetup)
{
    const std::string setup = "#!/bin/sh\necho setup\n";
    Publish(6, setup, Sha256Hex(setup), "ORVANV1Setup.exe");
    EXPECT_EQ(CheckThenUpdate(), UpdateOutcome::InstallerStarted);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_TRUE(view_.progress_bar_shown);
    // The setup program is under 1 kb, so the progress texts read 0 kb.
    const std::vector<std::string> notices = {"Updated Started",       "Download Started",
                                              "Downloading Update",    "Progress 0 kb of 0 kb",
                                              "Progress 0 kb of 0 kb", "Download Completed"};
    EXPECT_EQ(std::vector<std::string>(view_.notices.end() - 6, view_.notices.end()), notices);
    EXPECT_EQ(view_.waits_ms, (std::vector<int>{250, 250, 650, 50}));
    EXPECT_EQ(view_.progress_steps.back(), 100);
    ASSERT_EQ(launcher_.opened.size(), 1u);
    // A private copy starts: its own folder only the user may enter, in the update folder.
    const fs::path started = launcher_.opened[0];
    EXPECT_EQ(started.filename(), "ORVANV1Setup.exe");
    EXPECT_EQ(started.parent_path().parent_path(), folder_ / "update");
    EXPECT_EQ(started.parent_path().filename().string().rfind("run-", 0), 0u);
    EXPECT_EQ(fs::status(started.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(started).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Sha256FileHex(started.string()), Sha256Hex(setup));
    // The download itself is not made executable.
    EXPECT_EQ(fs::status(folder_ / "update" / "ORVANV1Setup.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);
    EXPECT_EQ(view_.closes, 1);
    EXPECT_FALSE(fs::exists(folder_ / "update" / "cvpb.txt"));

    // Both downloads carry their limits.
    ASSERT_EQ(downloader_.items.size(), 2u);
    EXPECT_EQ(downloader_.items[0].max_bytes, 64 * 1024);
    EXPECT_EQ(downloader_.items[0].timeout_s, kVersionFileTimeout_s);
    EXPECT_EQ(downloader_.items[1].max_bytes, 512 * 1024 * 1024);
    EXPECT_EQ(downloader_.items[1].timeout_s, kSetupProgramTimeout_s);

    // A second update replaces the private folder of the first.
    launcher_.opened.clear();
    UpdateServices services{downloader_, launcher_, nullptr};
    EXPECT_EQ(RunUpdate(session_, services, view_, boxes_), UpdateOutcome::InstallerStarted);
    ASSERT_EQ(launcher_.opened.size(), 1u);
    EXPECT_FALSE(fs::exists(started.parent_path()));
    EXPECT_TRUE(fs::exists(launcher_.opened[0]));
}

// The setup program is opened once, without following links: whatever stands in the update
// folder is never reached through a link, even one to a file with the published digest.
TEST_F(UpdateFlowTest, ALinkInTheUpdateFolderIsNotFollowed)
{
    const std::string setup = "#!/bin/sh\necho setup\n";
    Publish(6, setup, Sha256Hex(setup), "ORVANV1Setup.exe");
    const fs::path elsewhere = folder_ / "elsewhere";
    std::ofstream(elsewhere, std::ios::binary) << setup;
    const fs::path link = folder_ / "update" / "ORVANV1Setup.exe";
    struct Case {
        const char* name;
        fs::path target;
    };
    const Case kCases[] = {{"a link to a matching file", elsewhere},
                           {"a link to nowhere", folder_ / "nowhere"},
                           {"a link to a folder", folder_}};
    for (const Case& c : kCases) {
        const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
        ASSERT_EQ(check.outcome, CheckOutcome::UpdateAvailable);
        // The setup download fails, so the planted link stays where the setup would be.
        downloader_.files.erase("http://updates.test/download/applications/ORVANV1Setup.exe");
        fs::create_symlink(c.target, link);
        boxes_.boxes.clear();
        UpdateServices services{downloader_, launcher_, nullptr};
        EXPECT_EQ(RunUpdate(session_, services, view_, boxes_), UpdateOutcome::Rejected) << c.name;
        const std::vector<Box> expected = {{BoxKind::Error, "Update Failed. Error Code 404 Not Found"},
                                           {BoxKind::Error, "Update Failed"}};
        EXPECT_EQ(boxes_.boxes, expected) << c.name;
        EXPECT_TRUE(launcher_.opened.empty()) << c.name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(link))) << c.name << ": the link is removed";
        EXPECT_EQ(view_.closes, 0) << c.name;
    }
    EXPECT_EQ(Sha256FileHex(elsewhere.string()), Sha256Hex(setup)) << "what the link pointed to stays";
    EXPECT_TRUE(fs::is_directory(folder_));
}

TEST_F(UpdateFlowTest, CancelledDownloadsStartNothingAndSayNothing)
{
    const std::string setup = "setup";
    Publish(6, setup, Sha256Hex(setup), "ORVANV1Setup.exe");
    ASSERT_EQ(RunVersionCheck(session_, downloader_, view_, boxes_).outcome, CheckOutcome::UpdateAvailable);
    view_.cancel = true;
    UpdateServices services{downloader_, launcher_, nullptr};
    EXPECT_EQ(RunUpdate(session_, services, view_, boxes_), UpdateOutcome::Cancelled);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(view_.notice, "Download Cancelled");
    EXPECT_EQ(view_.progress, 0);
    EXPECT_TRUE(launcher_.opened.empty());
    EXPECT_EQ(view_.closes, 0) << "the window waits for the user again";
    EXPECT_EQ(view_.waits_ms, (std::vector<int>{250, 250})) << "no pauses after a cancelled download";

    // Closing the window while the version file comes ends the check without a box.
    const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
    EXPECT_EQ(check.outcome, CheckOutcome::Cancelled);
    FinishVersionCheck(check, view_, boxes_);
    EXPECT_TRUE(boxes_.boxes.empty());
    EXPECT_EQ(view_.closes, 1);
}

TEST_F(UpdateFlowTest, TerminalCheckWarnsOfPlainHttp)
{
    Publish(5, "setup", "", "ORVANV1Setup.exe");
    for (const char* server : {"http://updates.test", "HTTP://updates.test", "https://updates.test"}) {
        session_.server = server;
        const std::string url = std::string(server) + "/download/applications/versioncheck/cvpb.txt";
        downloader_.files[url] =
            downloader_.files["http://updates.test/download/applications/versioncheck/cvpb.txt"];
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunTerminalCheck(session_, downloader_, out, err), kExitUpToDate) << server;
        EXPECT_EQ(out.str(), "The Latest Version of ORVAN V1 is Present on this Machine\n") << server;
        const bool plain = std::string(server).rfind("https", 0) != 0;
        EXPECT_EQ(err.str(),
                  plain ? "Warning: the server address is plain http; anyone on the way can change the "
                          "version file and the setup program. Use an https address.\n"
                        : "")
            << server;
    }
}

TEST_F(UpdateFlowTest, DownloaderFailureIsAWarningAndTheFlowGoesOn)
{
    Publish(6, "setup", Sha256Hex("setup"), "ORVANV1Setup.exe");
    const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
    ASSERT_EQ(check.outcome, CheckOutcome::UpdateAvailable);
    downloader_.throw_on_copy = true;
    UpdateServices services{downloader_, launcher_, nullptr};
    EXPECT_EQ(RunUpdate(session_, services, view_, boxes_), UpdateOutcome::InstallFileMissing);
    const std::vector<Box> expected = {{BoxKind::Warning, "Download of Update Failed"},
                                       {BoxKind::Warning, "Install File Not Found"}};
    EXPECT_EQ(boxes_.boxes, expected);
    EXPECT_EQ(view_.waits_ms, (std::vector<int>{250, 250, 50}));
    EXPECT_EQ(view_.closes, 1);
}

TEST_F(UpdateFlowTest, LaunchFailureShowsTheSystemText)
{
    Publish(6, "setup", Sha256Hex("setup"), "ORVANV1Setup.exe");
    launcher_.result = 13;
    EXPECT_EQ(CheckThenUpdate(), UpdateOutcome::LaunchFailed);
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Plain, "Permission denied"}}));
    EXPECT_EQ(view_.closes, 1);
}

// A downloader whose transfer fails the way it is told to.
class FailingDownloader : public Downloader {
public:
    enum class Failure { Connect, Error, ErrorInfo };
    explicit FailingDownloader(Failure failure) : failure_(failure) {}
    void Copy(const DownloadItem&, DownloadEvents& events) override
    {
        switch (failure_) {
        case Failure::Connect:
            events.OnConnectError();
            break;
        case Failure::Error:
            events.OnError(7);
            break;
        case Failure::ErrorInfo:
            events.OnErrorInfo(503, "Service Unavailable");
            break;
        }
    }

private:
    Failure failure_;
};

// Each failed check shows exactly one box, and the window closes after it.
TEST_F(UpdateFlowTest, AFailedCheckShowsOneBox)
{
    using Failure = FailingDownloader::Failure;
    const struct {
        Failure failure;
        Box box;
    } cases[] = {
        {Failure::Connect,
         {BoxKind::Warning,
          "Update Check Could Not Proceed. Please Make Sure that this Machine is Connected to the internet"}},
        {Failure::Error, {BoxKind::Error, "Failed To Download Update"}},
        {Failure::ErrorInfo, {BoxKind::Error, "Update Failed. Error Code 503 Service Unavailable"}},
    };
    for (const auto& c : cases) {
        testing::RecordingBoxes boxes;
        testing::RecordingView view;
        FailingDownloader downloader(c.failure);
        const CheckResult check = RunVersionCheck(session_, downloader, view, boxes);
        EXPECT_EQ(check.outcome, CheckOutcome::NoVersionFile);
        FinishVersionCheck(check, view, boxes);
        EXPECT_EQ(boxes.boxes, std::vector<Box>{c.box});
        EXPECT_EQ(view.closes, 1);
    }
}

TEST_F(UpdateFlowTest, StaleVersionFileIsNotTakenForAFreshOne)
{
    fs::create_directories(folder_ / "update");
    std::ofstream(folder_ / "update" / "cvpb.txt") << "1\n1\n99\nx\n-1\n0\n0\n\nsetup\n";
    const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
    EXPECT_EQ(check.outcome, CheckOutcome::NoVersionFile);
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 404 Not Found"}}));
}

TEST_F(UpdateFlowTest, ADataFolderThatCannotBeMadeFailsTheCheck)
{
    std::ofstream(folder_ / "blocker") << "a file where a folder should be";
    session_.data_folder = (folder_ / "blocker").string() + "/";
    const CheckResult check = RunVersionCheck(session_, downloader_, view_, boxes_);
    EXPECT_EQ(check.outcome, CheckOutcome::Failed);
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed"}}));
    FinishVersionCheck(check, view_, boxes_);
    EXPECT_EQ(view_.closes, 0) << "a failed check leaves the window open";
}

} // namespace
} // namespace orvan::update
