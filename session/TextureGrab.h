#pragma once
// The colour picture of the object, taken with the laser off before the sweep: the nine frames
// after "Grab Texture" are averaged per pixel into the grid's texture colours, the tenth
// completes the grab and the picture is written as "data/tex" under the data folder. With
// "Stack Frames" checked, every grab after the first of a session is blended half and half with
// the picture already on disk. The averaged picture itself, unblended, is also kept as the
// laser-off picture of the "Laser Minus Texture" line finder.
//
// A source with a laser switch (the synthetic camera) has its laser switched off for the grab, as
// a user would switch off a hand-held laser: the grab takes only frames from the first one the
// source shows without the laser, and the laser goes on again once the grab is over.

#include <cstdint>
#include <optional>
#include <string>

#include "acquire/FrameView.h"
#include "acquire/LaserSwitch.h"
#include "core/BmpImage.h"
#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

// Frames averaged by one grab; the frame after them completes it.
inline constexpr int32_t kTextureGrabFrames = 9;

struct TextureGrabState {
    bool StackTextures = false;        // the "Stack Frames" menu item (its check mark follows)
    bool FirstTextureOfSession = true; // set by each session reset, cleared by a completed grab
    int32_t TextureFrameIndex = 0;     // frames taken by the running grab
    // Why the latest grab could not read or write the picture file; empty when it could.
    std::string LastError;
};

// "data/tex" under the data folder (which ends with "/").
std::string TextureFilePath(const std::string& dataFolder);

class TextureGrab {
public:
    // laser: the video source's laser switch, or nullptr when the user switches the laser.
    TextureGrab(Scanner& scanner, Reporter& reporter, LaserSwitch* laser = nullptr)
        : scanner_(scanner), reporter_(reporter), laser_(laser)
    {
    }

    // The "Grab Texture" button: the next delivered frames become the texture. Pressed again
    // during a grab, the count starts over.
    void Begin();
    // A session reset: the next grab does not blend with an older picture.
    void StartSession() { state.FirstTextureOfSession = true; }
    // "Stack Frames".
    void ToggleStackFrames();
    // Every delivered frame and its number (VideoFrame::number); takes it only while a grab is
    // pending and, with a laser switch, the frame shows the laser off.
    void OnFrame(const FrameView& frame, int64_t frameNumber = 0);

    TextureGrabState state;

private:
    void Complete(const FrameView& frame);
    // Blends the grid's colours with the picture on disk; false when there is no picture of the
    // frame size to blend with.
    bool BlendWithPrevious(const std::string& path, Image& output);
    void Fail(const std::string& error);
    // True when the frame still shows the laser this grab switched off.
    bool LaserStillOn(int64_t frameNumber);
    void SwitchLaserOn();

    Scanner& scanner_;
    Reporter& reporter_;
    LaserSwitch* laser_;
    // The first frame without the laser, while this grab has the laser switched off.
    std::optional<int64_t> laserOffFrom_;
};

} // namespace orvan
