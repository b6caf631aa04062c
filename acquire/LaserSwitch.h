#pragma once
// A video source whose laser the program can switch, as a user switches a hand-held laser: the
// synthetic camera, whose laser is off while a texture is grabbed. Real cameras and video files
// have no such switch; the program then leaves the laser to the user.

#include <cstdint>
#include <optional>

#include "acquire/VideoSource.h"

namespace orvan {

class LaserSwitch {
public:
    virtual ~LaserSwitch() = default;
    // Switches the laser on or off. Gives the number (VideoFrame::number) of the first frame
    // that shows the new state, since frames already taken or on their way still show the old
    // one; nullopt when the running video has no laser to switch.
    virtual std::optional<int64_t> SwitchLaser(bool on) = 0;
};

// The source's laser switch, or nullptr when it has none.
inline LaserSwitch* LaserSwitchOf(VideoSource& source)
{
    return dynamic_cast<LaserSwitch*>(&source);
}

} // namespace orvan
