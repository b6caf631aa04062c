/*
 * Tests AlertSound against a fake player that counts play and stop calls and keeps the bytes it
 * was last given, with a temporary data folder for the default sound file. The cases check that
 * Start plays at most once until stopped, reports a missing file once and tries again on the next
 * call, that muting flips a setting and blocks playing, that a chosen custom sound is copied into
 * the data folder and used until the default is set again, and that destroying the sound object
 * stops the player.
 */
#include "session/AlertSound.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/RecordingReporter.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::RecordingReporter;

// Stands in for the real player; playing holds the wav bytes as a string, so a test can compare
// them with the text it wrote to the sound file.
struct CountingPlayer : SoundPlayer {
    void PlayLooping(const std::vector<uint8_t>& wav) override
    {
        ++plays;
        playing = std::string(wav.begin(), wav.end());
    }
    void Stop() override { ++stops; }
    int plays = 0;
    int stops = 0;
    std::string playing;
};

struct AlertFixture : ::testing::Test {
    testing::TempFolder folder;
    Scanner scanner;
    CountingPlayer player;
    RecordingReporter reporter;
    std::string defaultSound;
    void SetUp() override
    {
        // DataFolder is given with a trailing slash; the custom-sound test expects CustomSoundPath
        // to turn it into the folder's data/snr1.
        scanner.acquire.DataFolder = folder.Path() + "/";
        std::filesystem::create_directories(folder.path() / "data");
        // Only the path is set here; each test that needs the default sound writes the file
        // itself, so a test that does not write it sees a missing sound.
        defaultSound = (folder.path() / "data" / "snr0").string();
    }
    void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(AlertFixture, StartsOnceStopsOnceAndRetriesAMissingFile)
{
    AlertSound sound(scanner, player);
    sound.Start(defaultSound, &reporter); // no file yet: nothing plays, said once
    sound.Start(defaultSound, &reporter);
    EXPECT_EQ(player.plays, 0);
    EXPECT_FALSE(sound.Playing());
    // Two failed starts give a single status line, in the AppMessage field.
    ASSERT_EQ(reporter.status.size(), 1u);
    EXPECT_EQ(reporter.status[0].first, StatusField::AppMessage);

    Write(defaultSound, "RIFF-default");
    sound.Start(defaultSound, &reporter); // the next call tries again
    EXPECT_EQ(player.plays, 1);
    EXPECT_EQ(player.playing, "RIFF-default");
    sound.Start(defaultSound, &reporter); // already playing: not restarted
    EXPECT_EQ(player.plays, 1);

    sound.Stop();
    sound.Stop(); // silent already: no second stop
    EXPECT_EQ(player.stops, 1);
    EXPECT_FALSE(sound.Playing());
}

TEST_F(AlertFixture, MuteStopsAndBlocksTheSound)
{
    Write(defaultSound, "RIFF");
    AlertSound sound(scanner, player);
    sound.Start(defaultSound);
    // Muting while the sound plays stops the player once, and the Start after it does not play, so
    // plays stays 1; unmuting lets the next Start play again.
    sound.ToggleMute();
    EXPECT_TRUE(scanner.settings.SoundsMuted);
    EXPECT_EQ(player.stops, 1);
    sound.Start(defaultSound);
    EXPECT_EQ(player.plays, 1);
    sound.ToggleMute();
    EXPECT_FALSE(scanner.settings.SoundsMuted);
    sound.Start(defaultSound);
    EXPECT_EQ(player.plays, 2);
}

TEST_F(AlertFixture, CustomSoundIsCopiedAndUsedUntilTheDefaultIsSetAgain)
{
    Write(defaultSound, "RIFF-default");
    const std::string chosen = folder.Path() + "/chime.wav";
    Write(chosen, "RIFF-chime");
    // The custom copy sits beside the default, snr1 next to snr0.
    const std::string custom = CustomSoundPath(scanner.acquire.DataFolder);
    EXPECT_EQ(custom, folder.Path() + "/data/snr1");

    AlertSound sound(scanner, player);
    // Copies the chosen file's bytes and clears UseDefaultSound, so Start plays the copy even
    // though it is passed the default's path.
    sound.LoadCustomSound(chosen, reporter);
    EXPECT_FALSE(scanner.settings.UseDefaultSound);
    EXPECT_EQ(Read(custom), "RIFF-chime");
    sound.Start(defaultSound);
    EXPECT_EQ(player.playing, "RIFF-chime");
    sound.Stop();

    // A file that cannot be read leaves the old custom sound and says nothing.
    sound.LoadCustomSound(folder.Path() + "/missing.wav", reporter);
    EXPECT_EQ(Read(custom), "RIFF-chime");
    EXPECT_TRUE(reporter.messages.empty());

    // A newer choice replaces it.
    Write(chosen, "RIFF-bell");
    sound.LoadCustomSound(chosen, reporter);
    EXPECT_EQ(Read(custom), "RIFF-bell");

    sound.SetDefaultSound();
    EXPECT_TRUE(scanner.settings.UseDefaultSound);
    sound.Start(defaultSound);
    EXPECT_EQ(player.playing, "RIFF-default");
}

TEST_F(AlertFixture, EndingTheSoundObjectStopsThePlayer)
{
    Write(defaultSound, "RIFF");
    {
        // The scope ends while the sound plays; the destructor must call Stop exactly once.
        AlertSound sound(scanner, player);
        sound.Start(defaultSound);
    }
    EXPECT_EQ(player.stops, 1);
}

} // namespace
} // namespace orvan
