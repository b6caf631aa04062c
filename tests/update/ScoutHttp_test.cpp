// The check and the "Update" button against a real HTTP server on 127.0.0.1, through libcurl.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "HttpFixture.h"
#include "platform/instance/InstanceLock.h"
#include "update/ScoutTexts.h"
#include "update/UpdateFlow.h"
#include "update/VersionCheck.h"

namespace orvan::update::testing {
namespace {

namespace fs = std::filesystem;

const std::string kSetup = std::string(300 * 1024, 'S') + "end of setup";

class ScoutHttp : public HttpFixture {
protected:
    CheckResult Check()
    {
        const CheckResult result = RunVersionCheck(session_, downloader_, view_, boxes_);
        FinishVersionCheck(result, view_, boxes_);
        return result;
    }
    UpdateOutcome Update()
    {
        UpdateServices services{downloader_, launcher_,
                                [this] { return IsInstanceRunning(kScannerInstanceName, LockFolder()); }};
        return RunUpdate(session_, services, view_, boxes_);
    }
    std::string LockFolder() const { return folder_.string(); }
    // Checks (expecting an update) and forgets the check's boxes and notices.
    void CheckFindsUpdate()
    {
        ASSERT_EQ(Check().outcome, CheckOutcome::UpdateAvailable);
        boxes_.boxes.clear();
        view_.notices.clear();
    }
    int SetupRequests() const
    {
        int count = 0;
        for (const auto& request : server_.Requests())
            count += request.path == kSetupPath;
        return count;
    }
};

TEST_F(ScoutHttp, EqualOrOlderReleaseIsUpToDate)
{
    for (const int published : {5, 4, -3}) {
        Publish(VersionText(std::to_string(published), "-1", "", "ORVANV1Setup.exe"), kSetup);
        boxes_.boxes.clear();
        view_.closes = 0;
        EXPECT_EQ(Check().outcome, CheckOutcome::UpToDate);
        EXPECT_EQ(boxes_.boxes,
                  (std::vector<Box>{
                      {BoxKind::Plain, "The Latest Version of ORVAN V1 is Present on this Machine"}}));
        EXPECT_EQ(view_.closes, 1);
        EXPECT_EQ(view_.release, "Application Package Release");
        EXPECT_EQ(view_.notice, "Download Completed");
        EXPECT_EQ(view_.progress, 0) << "the bar is reset after the check";
        EXPECT_FALSE(fs::exists(UpdateFolderPath() / "cvpb.txt"))
            << "the version file lives only during a check";
    }
    const auto requests = server_.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, kVersionPath);
    EXPECT_EQ(requests[0].user_agent, "WebCopy");
}

TEST_F(ScoutHttp, NewerReleaseIsAnUpdateWithItsNotice)
{
    struct Case {
        std::string notice;
        std::string label;
    };
    const Case kCases[] = {
        {"-1", ""}, {"Faster surface build", "Notices: Faster surface build"}, {"", "Notices: "}};
    for (const Case& c : kCases) {
        Publish(VersionText("6", c.notice, "", "ORVANV1Setup.exe"), kSetup);
        view_.closes = 0;
        EXPECT_EQ(Check().outcome, CheckOutcome::UpdateAvailable);
        EXPECT_TRUE(boxes_.boxes.empty());
        EXPECT_EQ(view_.closes, 0) << "the window waits for the user";
        EXPECT_EQ(view_.notice, c.label);
        EXPECT_EQ(view_.release, "Applications Package Update Release 6 (ALPHA)");
        EXPECT_EQ(session_.published.package_release, 6);
        EXPECT_FALSE(fs::exists(UpdateFolderPath() / "cvpb.txt"));
    }
}

// One failed connection, one box: the check's warning says what to do.
TEST_F(ScoutHttp, NoConnectionEndsTheCheck)
{
    session_.server = "http://127.0.0.1:" + std::to_string(orvan::testing::LocalHttpServer::UnusedPort());
    EXPECT_EQ(Check().outcome, CheckOutcome::NoVersionFile);
    const std::vector<Box> expected = {
        {BoxKind::Warning,
         "Update Check Could Not Proceed. Please Make Sure that this Machine is Connected to the internet"}};
    EXPECT_EQ(boxes_.boxes, expected);
    EXPECT_EQ(view_.closes, 1);
}

TEST_F(ScoutHttp, MissingVersionFileOnTheServer)
{
    EXPECT_EQ(Check().outcome, CheckOutcome::NoVersionFile);
    // The server's answer alone: the machine is connected, so no warning about the connection.
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed. Error Code 404 Not Found"}}));
    EXPECT_EQ(view_.closes, 1);
}

TEST_F(ScoutHttp, UnreadableVersionFileEndsAsUpToDate)
{
    // Something that is not a file stands where the version file goes: the download cannot
    // replace it and the check cannot read it.
    fs::create_directories(UpdateFolderPath() / "cvpb.txt" / "inside");
    Publish(VersionText("9", "-1", "", "ORVANV1Setup.exe"), kSetup);
    EXPECT_EQ(Check().outcome, CheckOutcome::Unreadable);
    const std::vector<Box> expected = {
        {BoxKind::Error, "Update Failed. Error Code 21 Is a directory"},
        {BoxKind::Error, "I/O Error Version Check"},
        {BoxKind::Plain, "The Latest Version of ORVAN V1 is Present on this Machine"}};
    EXPECT_EQ(boxes_.boxes, expected);
    EXPECT_EQ(view_.closes, 1);
    EXPECT_FALSE(fs::exists(UpdateFolderPath() / "cvpb.txt.part"));
}

TEST_F(ScoutHttp, NonNumericReleaseFailsAndKeepsTheWindowOpen)
{
    Publish(VersionText("seven", "-1", "", "ORVANV1Setup.exe"), kSetup);
    const CheckResult result = Check();
    EXPECT_EQ(result.outcome, CheckOutcome::Failed);
    EXPECT_EQ(result.detail, "cvpb.txt line 3: expected package release number, found \"seven\"");
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed"}}));
    EXPECT_EQ(view_.closes, 0);
    EXPECT_FALSE(fs::exists(UpdateFolderPath() / "cvpb.txt"));
}

TEST_F(ScoutHttp, UpdateDownloadsVerifiesAndStartsTheSetup)
{
    Publish(VersionText("6", "-1", Sha256Hex(kSetup), "ORVANV1Setup.exe"), kSetup);
    CheckFindsUpdate();
    EXPECT_EQ(Update(), UpdateOutcome::InstallerStarted);
    EXPECT_TRUE(boxes_.boxes.empty());
    ASSERT_GE(view_.notices.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(view_.notices.begin(), view_.notices.begin() + 3),
              (std::vector<std::string>{"Updated Started", "Download Started", "Downloading Update"}));
    EXPECT_EQ(view_.notices.back(), "Download Completed");
    EXPECT_EQ(view_.notices[view_.notices.size() - 2], "Progress 300 kb of 300 kb");
    EXPECT_EQ(view_.progress_steps.back(), 100);
    EXPECT_EQ(view_.waits_ms, (std::vector<int>{250, 250, 650, 50}));
    // What starts is a private copy of the checked bytes, not the file in the update folder.
    ASSERT_EQ(launcher_.opened.size(), 1u);
    const fs::path started = launcher_.opened[0];
    EXPECT_EQ(started.filename(), "ORVANV1Setup.exe");
    EXPECT_EQ(started.parent_path().parent_path(), UpdateFolderPath());
    EXPECT_EQ(fs::status(started.parent_path()).permissions(), fs::perms::owner_all);
    EXPECT_EQ(fs::status(started).permissions(), fs::perms::owner_all);
    EXPECT_EQ(Sha256FileHex(started.string()), Sha256Hex(kSetup));
    EXPECT_EQ(view_.closes, 1);
}

TEST_F(ScoutHttp, OversizedDownloadsAreRefused)
{
    // A version file over 64 KiB, announced or streamed without end, never lands.
    orvan::testing::HttpResponse endless{
        200, "OK", VersionText("6", "-1", "", "ORVANV1Setup.exe"), false, {}};
    endless.endless = true;
    for (const auto& response :
         {orvan::testing::HttpResponse{200, "OK", std::string(64 * 1024 + 1, '1'), true, {}}, endless}) {
        server_.Serve(kVersionPath, response);
        boxes_.boxes.clear();
        EXPECT_EQ(Check().outcome, CheckOutcome::NoVersionFile);
        const std::vector<Box> expected = {
            {BoxKind::Error, "Update Failed. Error Code 27 File too large (over 65536 bytes)"}};
        EXPECT_EQ(boxes_.boxes, expected);
        EXPECT_FALSE(fs::exists(UpdateFolderPath() / "cvpb.txt.part"));
    }

    // The setup program over the session's limit.
    Publish(VersionText("6", "-1", Sha256Hex(kSetup), "ORVANV1Setup.exe"), kSetup);
    CheckFindsUpdate();
    session_.setup_max_bytes = 100 * 1024;
    EXPECT_EQ(Update(), UpdateOutcome::InstallFileMissing);
    const std::vector<Box> expected = {
        {BoxKind::Error, "Update Failed. Error Code 27 File too large (over 102400 bytes)"},
        {BoxKind::Warning, "Install File Not Found"}};
    EXPECT_EQ(boxes_.boxes, expected);
    EXPECT_TRUE(launcher_.opened.empty());
}

TEST_F(ScoutHttp, InstallerMissingAfterDownload)
{
    // The version file names a file that the download did not bring.
    Publish(VersionText("6", "-1", Sha256Hex(kSetup), "ORVANV1Setup2.exe"), kSetup);
    CheckFindsUpdate();
    EXPECT_EQ(Update(), UpdateOutcome::InstallFileMissing);
    EXPECT_EQ(view_.notices.back(), "Download Completed");
    EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Warning, "Install File Not Found"}}));
    EXPECT_TRUE(launcher_.opened.empty());
    EXPECT_EQ(view_.closes, 1);

    // The server lacks the setup program.
    server_.Remove(kSetupPath);
    fs::remove(UpdateFolderPath() / "ORVANV1Setup.exe");
    session_.published.setup_file_name = "ORVANV1Setup.exe";
    boxes_.boxes.clear();
    EXPECT_EQ(Update(), UpdateOutcome::InstallFileMissing);
    const std::vector<Box> expected = {{BoxKind::Error, "Update Failed. Error Code 404 Not Found"},
                                       {BoxKind::Warning, "Install File Not Found"}};
    EXPECT_EQ(boxes_.boxes, expected);
    EXPECT_FALSE(fs::exists(UpdateFolderPath() / "ORVANV1Setup.exe.part"));
    EXPECT_TRUE(launcher_.opened.empty());
}

TEST_F(ScoutHttp, DigestMismatchDeletesTheSetupAndStartsNothing)
{
    const std::string published_digests[] = {Sha256Hex(kSetup + "tampered"), "", "not a digest",
                                             Sha256Hex(kSetup).substr(0, 40)};
    for (const std::string& digest : published_digests) {
        Publish(VersionText("6", "-1", digest, "ORVANV1Setup.exe"), kSetup);
        CheckFindsUpdate();
        view_.closes = 0;
        EXPECT_EQ(Update(), UpdateOutcome::Rejected) << digest;
        EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed"}}));
        EXPECT_FALSE(fs::exists(UpdateFolderPath() / "ORVANV1Setup.exe"));
        EXPECT_TRUE(launcher_.opened.empty());
        EXPECT_EQ(view_.closes, 0);
    }
}

TEST_F(ScoutHttp, SetupNameWithAFolderIsRefused)
{
    // A matching file waits outside the update folder; it must not be reached.
    std::ofstream(folder_ / "data" / "ORVANV1Setup.exe", std::ios::binary) << kSetup;
    fs::create_directories(UpdateFolderPath() / "sub");
    std::ofstream(UpdateFolderPath() / "sub" / "ORVANV1Setup.exe", std::ios::binary) << kSetup;
    for (const char* name :
         {"../ORVANV1Setup.exe", "sub/ORVANV1Setup.exe", "..", ".", "sub\\ORVANV1Setup.exe", ""}) {
        Publish(VersionText("6", "-1", Sha256Hex(kSetup), name), kSetup);
        CheckFindsUpdate();
        view_.closes = 0;
        EXPECT_EQ(Update(), UpdateOutcome::Rejected) << name;
        EXPECT_EQ(boxes_.boxes, (std::vector<Box>{{BoxKind::Error, "Update Failed"}})) << name;
        EXPECT_TRUE(launcher_.opened.empty()) << name;
        EXPECT_EQ(view_.closes, 0);
    }
}

TEST_F(ScoutHttp, RunningScannerBlocksTheUpdate)
{
    Publish(VersionText("6", "-1", Sha256Hex(kSetup), "ORVANV1Setup.exe"), kSetup);
    CheckFindsUpdate();
    {
        InstanceLock scanner(kScannerInstanceName, LockFolder());
        ASSERT_TRUE(scanner.Held());
        EXPECT_EQ(Update(), UpdateOutcome::ScannerRunning);
        EXPECT_EQ(boxes_.boxes,
                  (std::vector<Box>{{BoxKind::Information, "Please Close ORVAN Before Updating"}}));
        EXPECT_EQ(SetupRequests(), 0) << "nothing is downloaded";
        EXPECT_FALSE(view_.progress_bar_shown);
        EXPECT_TRUE(view_.notices.empty());
        EXPECT_EQ(view_.closes, 0);
    }
    // Once the scanner is gone the same button works.
    boxes_.boxes.clear();
    EXPECT_EQ(Update(), UpdateOutcome::InstallerStarted);
    EXPECT_EQ(SetupRequests(), 1);
}

} // namespace
} // namespace orvan::update::testing
