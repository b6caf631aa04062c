#pragma once
// Plays a WAV file held in memory, asynchronously and looping, until stopped. The window
// implements it with the platform's audio; tests count the calls.

#include <cstdint>
#include <vector>

namespace orvan {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts looping `wav` (a whole WAV file). The bytes stay alive until Stop.
    virtual void PlayLooping(const std::vector<uint8_t>& wav) = 0;
    virtual void Stop() = 0;
};

} // namespace orvan
