#pragma once
// The looping alert sound that frame analysis starts while the sweep angle is in band, and the
// "Sounds" items of the view's context menu: "Mute Sounds", "Load Custom Sound" and "Set Default
// Sound". SoundsMuted and UseDefaultSound live in scanner.settings (their check marks follow
// them); the custom sound is "data/snr1" under the data folder.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/SoundPlayer.h"

namespace orvan {

inline constexpr const char* kLoadCustomSoundTitle = "Load Custom Sound";
inline constexpr const char* kLoadCustomSoundFilter = "WAV (*.wav)|";
inline constexpr const char* kCustomSoundFailed = "Opening WAV File Failed";

// "data/snr1" under the data folder (which ends with "/").
std::string CustomSoundPath(const std::string& dataFolder);

class AlertSound {
public:
    AlertSound(Scanner& scanner, SoundPlayer& player) : scanner_(scanner), player_(player) {}
    ~AlertSound() { Stop(); }
    AlertSound(const AlertSound&) = delete;
    AlertSound& operator=(const AlertSound&) = delete;

    // Starts looping the default sound `defaultPath`, or the custom sound when that is chosen.
    // Does nothing while the sound plays or sounds are muted. A file that cannot be read does
    // not play (frame analysis calls again on the next frame, which tries again); the status
    // line names it once.
    void Start(const std::string& defaultPath, Reporter* reporter = nullptr);
    void Stop();
    bool Playing() const { return playing_; }

    // "Mute Sounds": muting stops a playing sound.
    void ToggleMute();
    // "Load Custom Sound" with the file chosen in its dialog: the custom sound is used from now
    // on and the file is copied over the custom sound file. A copy that fails keeps the old
    // custom sound; an unexpected failure shows kCustomSoundFailed.
    void LoadCustomSound(const std::string& chosenPath, Reporter& reporter);
    // "Set Default Sound".
    void SetDefaultSound();

private:
    Scanner& scanner_;
    SoundPlayer& player_;
    bool playing_ = false;
    std::vector<uint8_t> wav_; // the memory copy the player plays from
    std::string unreadable_;   // the file last reported as unreadable
};

} // namespace orvan
