#include "update/ScoutSettings.h"

#include <gtest/gtest.h>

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

    struct Bad {
        std::vector<std::string> args;
        const char* error;
    };
    const Bad kBad[] = {
        {{"--server"}, "--server needs an address"},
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
    EXPECT_TRUE(IsServerAddress(kDefaultServer));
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
}

} // namespace
} // namespace orvan::update
