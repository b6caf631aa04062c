/*
 * Checks that EnsureDataFolder builds the program's data folder. On a first start it creates the
 * settings, data, video and update subfolders and writes every default file. The settings and
 * markers written there then load with no message. Files already present are never overwritten,
 * and a path that cannot become a folder fails with an error that names the folder it could not
 * make.
 */
#include "session/DataFolderContent.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "calib/MarkerFile.h"
#include "core/JpegImage.h"
#include "session/SettingsCommands.h"
#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

// Reads the whole file as bytes; an unreadable path gives an empty string, which fails the
// comparisons that follow.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A first start makes the folders and every default file; the settings load without a box.
TEST(DataFolderContent, AFirstStartMakesEverythingTheProgramReads)
{
    testing::TempFolder temp;
    // The folder does not exist yet, so EnsureDataFolder has to create every level of it.
    const std::string data = temp.File("ORVAN3DScanner") + "/";
    std::string error;
    ASSERT_TRUE(EnsureDataFolder(data, error)) << error;
    for (const char* sub : {"settings", "data", "video", "update"})
        EXPECT_TRUE(std::filesystem::is_directory(data + sub)) << sub;

    Scanner scanner;
    testing::RecordingReporter reporter;
    EXPECT_TRUE(LoadGeneralSettings(scanner, GeneralSettingsPath(data), reporter));
    EXPECT_TRUE(reporter.messages.empty());
    // The default general settings choose language 2.
    EXPECT_EQ(scanner.settings.LanguageChoice, 2);

    const std::string wav = ReadFile(data + "data/snr0");
    // The file must be longer than the 44-byte canonical WAV header, so some sound data follows
    // it.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // Checks the canonical header layout: "RIFF" at offset 0, "WAVEfmt " at 8 and the "data" chunk
    // id at 36.
    EXPECT_EQ(wav.substr(36, 4), "data");

    Image globe, logo;
    EXPECT_TRUE(ReadJpeg(data + "data/igi", globe));
    EXPECT_EQ(globe.width, 256);
    EXPECT_TRUE(ReadJpeg(data + "data/.vl", logo));
    EXPECT_GT(logo.width, 0);

    // "Use Previous" has markers to load: the synthetic camera's.
    int32_t sweep = 0;
    // Passing true loads the previous markers; the default marker file sets every marker and a
    // vertical sweep.
    EXPECT_EQ(LoadDefaultMarkerFile(data, true, sweep, scanner.markers, reporter), MarkerFileResult::Done);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(sweep, kSweepVertical);
    EXPECT_TRUE(scanner.markers.AllSet());
    // The marker file on disk must match the built-in default text byte for byte.
    EXPECT_EQ(ReadFile(DefaultMarkerFilePath(data).string()), DefaultMarkerFileText());
}

// What the user has is never replaced.
TEST(DataFolderContent, ExistingFilesStay)
{
    testing::TempFolder temp;
    const std::string data = temp.Path() + "/";
    std::filesystem::create_directories(data + "settings");
    std::filesystem::create_directories(data + "data");
    // These files hold text no default contains, so any overwrite would show in the checks below.
    temp.Write("settings/gsf", "mine");
    temp.Write("data/snr0", "my sound");
    temp.Write("data/mcf", "my markers");
    std::string error;
    ASSERT_TRUE(EnsureDataFolder(data, error)) << error;
    EXPECT_EQ(ReadFile(data + "settings/gsf"), "mine");
    EXPECT_EQ(ReadFile(data + "data/snr0"), "my sound");
    EXPECT_EQ(ReadFile(data + "data/mcf"), "my markers");
}

TEST(DataFolderContent, AFolderThatCannotBeMadeSaysWhy)
{
    testing::TempFolder temp;
    // A regular file stands where the data folder should be, so no subfolder can be created under
    // it.
    const std::string blocker = temp.Write("file", "x");
    std::string error;
    EXPECT_FALSE(EnsureDataFolder(blocker + "/", error));
    // Settings is expected to be the folder named in the error, which shows it is the first one
    // attempted.
    EXPECT_NE(error.find("settings"), std::string::npos) << error;
}

} // namespace
} // namespace orvan
