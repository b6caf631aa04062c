#include "update/VersionFile.h"

#include <gtest/gtest.h>

#include "core/Downloader.h"

namespace orvan::update {
namespace {

TEST(VersionFile, ReadsTheNineLines)
{
    const char* const kTexts[] = {
        "1\r\n2\r\n7\r\nfour\r\nNew camera support\r\n6\r\n7\r\nabc123\r\nORVANV1Setup.exe\r\n",
        "1\n2\n7\nfour\nNew camera support\n6\n7\nabc123\nORVANV1Setup.exe",
        "1\r2\r7\rfour\rNew camera support\r6\r7\rabc123\rORVANV1Setup.exe\r",
        "\xEF\xBB\xBF"
        "1 one\n2\n  7   newest\nfour\nNew camera support\n6\n7\nabc123\nORVANV1Setup.exe\n",
    };
    for (const char* text : kTexts) {
        VersionFile file;
        std::string error;
        ASSERT_TRUE(ParseVersionFile(text, file, error)) << error;
        EXPECT_EQ(file.line1, 1);
        EXPECT_EQ(file.line2, 2);
        EXPECT_EQ(file.package_release, 7);
        EXPECT_EQ(file.line4, "four");
        EXPECT_EQ(file.notice, "New camera support");
        EXPECT_EQ(file.line6, 6);
        EXPECT_EQ(file.line7, 7);
        EXPECT_EQ(file.setup_digest, "abc123");
        EXPECT_EQ(file.setup_file_name, "ORVANV1Setup.exe");
    }
}

TEST(VersionFile, TextLinesKeepTheirBlanksAndMayBeEmpty)
{
    VersionFile file;
    std::string error;
    ASSERT_TRUE(ParseVersionFile("1\n2\n3\n\n  two blanks  \n6\n7\n", file, error)) << error;
    EXPECT_EQ(file.line4, "");
    EXPECT_EQ(file.notice, "  two blanks  ");
    EXPECT_EQ(file.setup_digest, "");
    EXPECT_EQ(file.setup_file_name, "");
}

TEST(VersionFile, NumberLinesMustHoldIntegers)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case kCases[] = {
        {"1\n2\nseven\nx\n-1\n6\n7\n", "cvpb.txt line 3: expected package release number, found \"seven\""},
        {"1\n2\n7.5\nx\n-1\n6\n7\n", "cvpb.txt line 3: expected package release number, found \"7.5\""},
        {"1\n2\n99999999999\nx\n-1\n6\n7\n",
         "cvpb.txt line 3: expected package release number, found \"99999999999\""},
        {"<!DOCTYPE html>\n<html>\n", "cvpb.txt line 1: expected integer, found \"<!DOCTYPE\""},
        {"1\n2\n7\nx\n-1\nsix\n7\n", "cvpb.txt line 6: expected integer, found \"six\""},
        {"1\n2\n", "cvpb.txt line 3: expected package release number, found the end of the file"},
        {"", "cvpb.txt line 1: expected integer, found the end of the file"},
    };
    for (const Case& c : kCases) {
        VersionFile file;
        file.package_release = 42;
        std::string error;
        EXPECT_FALSE(ParseVersionFile(c.text, file, error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(file.package_release, 42) << "a failed read leaves the values alone";
    }
}

TEST(VersionFile, LabelTexts)
{
    EXPECT_EQ(ReleaseLabelText(12), "Applications Package Update Release 12 (ALPHA)");
    EXPECT_EQ(NoticeLabelText("-1"), "");
    EXPECT_EQ(NoticeLabelText("Faster surfaces"), "Notices: Faster surfaces");
    EXPECT_EQ(NoticeLabelText(""), "Notices: ");
    EXPECT_EQ(NoticeLabelText(" -1"), "Notices:  -1");
}

TEST(VersionFile, SetupFileNameMustStayInItsFolder)
{
    for (const char* name : {"ORVANV1Setup.exe", "orvan_1.0.7_amd64.deb", "..setup", "a..b", "setup "})
        EXPECT_TRUE(IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../setup.exe", "sub/setup.exe", "/usr/bin/setup",
                             "..\\setup.exe", "C:\\setup.exe", "set\nup", "set\x7fup"})
        EXPECT_FALSE(IsPlainFileName(name)) << name;
}

TEST(VersionFile, UrlFileName)
{
    EXPECT_EQ(UrlFileName("http://host/download/applications/versioncheck/cvpb.txt"), "cvpb.txt");
    EXPECT_EQ(UrlFileName("https://host:8443/a/ORVANV1Setup.exe?x=1#y"), "ORVANV1Setup.exe");
    EXPECT_EQ(UrlFileName("http://host/a/"), "");
    EXPECT_EQ(UrlFileName("http://host"), "");
    EXPECT_EQ(UrlFileName("http://host/a/.."), "");
}

} // namespace
} // namespace orvan::update
