#include "update/ScoutSettings.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

#include "update/ScoutSession.h"

namespace orvan::update {
namespace {

TEST(ScoutSettings, Arguments)
{
    ScoutOptions options;
    std::string error;
    ASSERT_TRUE(ParseScoutArguments({}, options, error));
    EXPECT_EQ(options.mode, ScoutMode::Window);
    EXPECT_EQ(options.server, "");

    options = {};
    ASSERT_TRUE(ParseScoutArguments({"--check", "--server", "http://127.0.0.1:8080/"}, options, error));
    EXPECT_EQ(options.mode, ScoutMode::Check);
    EXPECT_EQ(options.server, "http://127.0.0.1:8080/");

    options = {};
    ASSERT_TRUE(ParseScoutArguments({"--server=https://example.org"}, options, error));
    EXPECT_EQ(options.server, "https://example.org");

    // The scanner passes its language.
    options = {};
    ASSERT_TRUE(ParseScoutArguments({"--language", "nl"}, options, error));
    EXPECT_EQ(options.language, "nl");

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    const Bad kBad[] = {
        {{"--server"}, "--server needs an address"},
        {{"--language"}, "--language needs en or nl"},
        {{"--language", "fr"}, "--language needs en or nl"},
        {{"--frobnicate"}, "unknown argument \"--frobnicate\""},
        {{"--server", "file:///etc/passwd"}, "not an http:// or https:// address: \"file:///etc/passwd\""},
        {{"--server", "ftp://host"}, "not an http:// or https:// address: \"ftp://host\""},
    };
    for (const Bad& bad : kBad) {
        options = {};
        EXPECT_FALSE(ParseScoutArguments(bad.args, options, error));
        EXPECT_EQ(error, bad.error);
    }
}

TEST(ScoutSettings, ServerAddress)
{
    for (const char* url : {"http://www.quillmar.com", "HTTPS://host:8443/base/", "http://127.0.0.1:5"})
        EXPECT_TRUE(IsServerAddress(url)) << url;
    for (const char* url : {"", "http://", "http:///x", "www.host.com", "http://ho st", "http://host\n",
                            "file:///tmp", "gopher://host"})
        EXPECT_FALSE(IsServerAddress(url)) << url;
    // The maker's address is https on its usual host; plain http only when someone asks for it.
    EXPECT_EQ(std::string(kDefaultServer), "https://www.quillmar.com");
    EXPECT_TRUE(IsServerAddress(kDefaultServer));
    EXPECT_FALSE(IsPlainHttpAddress(kDefaultServer));
    EXPECT_TRUE(IsPlainHttpAddress("HTTP://127.0.0.1:5"));
    EXPECT_FALSE(IsPlainHttpAddress("https://host"));
    EXPECT_EQ(ServerUrl("http://h/base//", kVersionFilePath),
              "http://h/base/download/applications/versioncheck/cvpb.txt");
    EXPECT_EQ(ServerUrl("http://h", kSetupProgramPath), "http://h/download/applications/ORVANV1Setup.exe");
}

TEST(ScoutSettings, SettingsFileText)
{
    EXPECT_EQ(ServerFromSettingsText(""), "");
    EXPECT_EQ(ServerFromSettingsText("server=http://a\n"), "http://a");
    EXPECT_EQ(ServerFromSettingsText("[scout]\r\n; old\r\n# server=http://b\r\n  server = http://c  \r\n"),
              "http://c");
    EXPECT_EQ(ServerFromSettingsText("servers=http://a\nserver\n"), "");
    EXPECT_EQ(ServerFromSettingsFile("no such settings file.ini"), "");
    EXPECT_EQ(SettingFromText("server=https://a\nsetup_limit_mib = 64\n", "setup_limit_mib"), "64");
}

TEST(ScoutSettings, SettingsFileBesideTheProgramOrInTheInstallation)
{
    orvan::testing::TempFolder root;
    const std::string bin = root.Path() + "/bin";
    const std::string share = root.Path() + "/share/orvan";
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(share);
    // Neither file: the one beside the program (it reads as empty).
    EXPECT_EQ(ScoutSettingsPath(bin), bin + "/VersionScout.ini");
    std::ofstream(share + "/VersionScout.ini") << "server=https://installed\n";
    EXPECT_EQ(ServerFromSettingsFile(ScoutSettingsPath(bin)), "https://installed");
    // A file beside the program wins (a build folder or a portable copy).
    std::ofstream(bin + "/VersionScout.ini") << "server=https://beside\n";
    EXPECT_EQ(ServerFromSettingsFile(ScoutSettingsPath(bin)), "https://beside");
}

TEST(ScoutSettings, SetupLimit)
{
    int64_t bytes = 0;
    std::string error;
    ASSERT_TRUE(ParseSetupLimit("512", bytes, error));
    EXPECT_EQ(bytes, kDefaultSetupMaxBytes);
    ASSERT_TRUE(ParseSetupLimit("1", bytes, error));
    EXPECT_EQ(bytes, 1 << 20);
    ASSERT_TRUE(ParseSetupLimit("0065536", bytes, error));
    EXPECT_EQ(bytes, int64_t{1} << 36);
    for (const char* bad : {"", "0", "65537", "-5", "1.5", "12 MiB", "99999999999999999999"}) {
        bytes = 7;
        EXPECT_FALSE(ParseSetupLimit(bad, bytes, error)) << bad;
        EXPECT_EQ(error, "setup_limit_mib must be a whole number of MiB from 1 to 65536, not \"" +
                             std::string(bad) + "\"");
        EXPECT_EQ(bytes, 7);
    }
}

} // namespace
} // namespace orvan::update
