#pragma once
// A data folder in a temporary place, a local HTTP server that publishes a version file and a
// setup program, and the real libcurl downloader.

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "LocalHttpServer.h"
#include "ScoutFakes.h"
#include "platform/http/CurlDownloader.h"
#include "update/ScoutSession.h"
#include "update/Sha256.h"

namespace orvan::update::testing {

inline constexpr char kVersionPath[] = "/download/applications/versioncheck/cvpb.txt";
inline constexpr char kSetupPath[] = "/download/applications/ORVANV1Setup.exe";

// A version file with the given release, notice, digest and setup name (CR LF lines).
inline std::string VersionText(const std::string& release, const std::string& notice,
                               const std::string& digest, const std::string& setup_name)
{
    return "1\r\n0\r\n" + release + "\r\nORVAN V1\r\n" + notice + "\r\n0\r\n0\r\n" + digest + "\r\n" +
           setup_name + "\r\n";
}

class HttpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A proxy from the environment must not come between the tests and their own server.
        ::setenv("no_proxy", "*", 1);
        folder_ = std::filesystem::temp_directory_path() /
                  ("orvan_scout_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
        session_.data_folder = (folder_ / "data").string() + "/";
        session_.server = server_.BaseUrl();
        session_.installed_release = 5;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Publish(const std::string& version_text, const std::string& setup)
    {
        server_.Serve(kVersionPath, {200, "OK", version_text, true, {}});
        server_.Serve(kSetupPath, {200, "OK", setup, true, {}});
    }
    std::filesystem::path UpdateFolderPath() const { return folder_ / "data" / "update"; }

    std::filesystem::path folder_;
    orvan::testing::LocalHttpServer server_;
    CurlDownloader downloader_;
    ScoutSession session_{};
    RecordingView view_;
    RecordingBoxes boxes_;
    RecordingLauncher launcher_;
};

} // namespace orvan::update::testing
