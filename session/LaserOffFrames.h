#pragma once
// The laser-off picture of "Laser Minus Texture" taken from a range of frames of a source, for
// the commands that search frames without running a session (a session takes it from its
// texture grab, TextureGrab.h).

#include <string>

#include "acquire/AcquireState.h"
#include "acquire/FrameSource.h"
#include "session/ScanRun.h"

namespace orvan {

// Reads the source from its current position (its first frame) up to frame range.last and
// averages frames range.first..range.last channel by channel, rounded down as a texture grab
// does. False with a reason when a frame cannot be read, the source ends before range.last or
// the frames differ in size; the picture is then left as it was.
bool AverageLaserOffFrames(FrameSource& source, const FrameRange& range, LaserOffPicture& picture,
                           std::string& error);

} // namespace orvan
