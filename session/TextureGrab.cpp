/*
 * Runs a texture grab as a state machine driven by incoming frames. Begin marks the grab pending,
 * resets the frame count and, when there is a laser switch, turns the laser off and remembers the
 * first dark frame. OnFrame skips frames that still show the laser. It then builds the per-pixel
 * average of nine frames in the grid's TexR, TexG and TexB, and hands the tenth frame to Complete.
 * Complete gives the laser back and stores the unblended average for the line finder. It may blend
 * the average with the picture already on disk, then writes the BMP. A read or write failure is
 * kept in state.LastError and reported as an error.
 */
#include "session/TextureGrab.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "acquire/LineFinder.h"
#include "core/AtomicFileWriter.h"
#include "core/BmpImage.h"
#include "core/Rounding.h"

namespace orvan {

std::string TextureFilePath(const std::string& dataFolder)
{
    // No separator is inserted, so the data folder's own trailing "/" is what places "data" inside
    // it.
    return dataFolder + "data/tex";
}

void TextureGrab::Begin()
{
    // The 3D view stops drawing the old model texture; the new grab replaces it.
    scanner_.modelPages.texture.ModelTexturePresent = false;
    scanner_.view.ViewDirty = true;
    // The pending flag and this index together drive OnFrame; a stale index would skip the
    // averaging.
    state.TextureFrameIndex = 0;
    scanner_.acquire.TextureGrabPending = true;
    if (laser_ != nullptr)
        laserOffFrom_ = laser_->SwitchLaser(false);
}

void TextureGrab::ToggleStackFrames()
{
    state.StackTextures = !state.StackTextures;
    ++scanner_.revisions.page;
}

bool TextureGrab::LaserStillOn(int64_t frameNumber)
{
    // With no dark frame recorded, or a frame at or after it, the frame is usable.
    if (!laserOffFrom_ || frameNumber >= *laserOffFrom_)
        return false;
    // Frames on their way when the laser went off are a few; a number far below the first dark
    // frame means the video started over, with its laser on: switch it off again.
    constexpr int64_t kFramesOnTheirWay = 100;
    // If the laser went dark from frame 500, frame 450 is 50 behind and is only skipped. Frame 20
    // is 480 behind, so the laser is switched off again and the new dark frame replaces 500.
    if (*laserOffFrom_ - frameNumber > kFramesOnTheirWay)
        laserOffFrom_ = laser_->SwitchLaser(false);
    return true;
}

void TextureGrab::SwitchLaserOn()
{
    if (!laserOffFrom_)
        return;
    laser_->SwitchLaser(true);
    // Clearing the value makes later calls do nothing, so the laser is switched on once per grab.
    laserOffFrom_.reset();
}

void TextureGrab::OnFrame(const FrameView& frame, int64_t frameNumber)
{
    // Once Complete has cleared the pending flag, every later frame ends here.
    if (!scanner_.acquire.TextureGrabPending) {
        // A grab ended without its frames gives the laser back too.
        SwitchLaserOn();
        return;
    }
    if (LaserStillOn(frameNumber))
        return;
    const int32_t index = state.TextureFrameIndex;
    if (index < kTextureGrabFrames) {
        ScanGrid& g = scanner_.scan.grid;
        for (int32_t y = 0; y < frame.height; ++y) {
            const uint8_t* p = frame.Row(y);
            int32_t* r = g.TexR.data() + g.Index(0, y);
            int32_t* gr = g.TexG.data() + g.Index(0, y);
            int32_t* b = g.TexB.data() + g.Index(0, y);
            // Frame pixels are 4 bytes in B, G, R order plus one unused byte. The first frame
            // overwrites the cells, so colours from an earlier grab do not leak into the sum.
            if (index == 0) {
                for (int32_t x = 0; x < frame.width; ++x, p += 4) {
                    b[x] = p[0];
                    gr[x] = p[1];
                    r[x] = p[2];
                }
            } else if (index < kTextureGrabFrames - 1) {
                for (int32_t x = 0; x < frame.width; ++x, p += 4) {
                    b[x] += p[0];
                    gr[x] += p[1];
                    r[x] += p[2];
                }
            } else {
                for (int32_t x = 0; x < frame.width; ++x, p += 4) {
                    // The ninth frame adds and divides in one step: a pixel of 100 in every frame
                    // sums to 900 and becomes 100. Division truncates, so a sum of 905 also gives
                    // 100.
                    b[x] = (b[x] + p[0]) / kTextureGrabFrames;
                    gr[x] = (gr[x] + p[1]) / kTextureGrabFrames;
                    r[x] = (r[x] + p[2]) / kTextureGrabFrames;
                }
            }
        }
        reporter_.ShowStatus(StatusField::AppStatus, " Texture Grab Stack Frame " + std::to_string(index));
    } else if (index == kTextureGrabFrames) {
        // Only the tenth frame's size is used; its pixels are not.
        Complete(frame);
    }
    // The index keeps rising after completion, but by then the pending flag is cleared and OnFrame
    // returns early.
    ++state.TextureFrameIndex;
}

void TextureGrab::Complete(const FrameView& frame)
{
    scanner_.acquire.TextureGrabPending = false;
    SwitchLaserOn();
    state.LastError.clear();
    const ScanGrid& g = scanner_.scan.grid;
    // The picture as taken, before any blending with an older one: "Laser Minus Texture"
    // subtracts it from the frames of the sweep that follows.
    TakeLaserOffPicture(g, frame.width, frame.height, scanner_.acquire.LaserOff);
    Image output(frame.width, frame.height);
    const std::string path = TextureFilePath(scanner_.acquire.DataFolder);

    // A grab with no picture of this size on disk cannot blend: it counts as a first grab.
    const bool blend = !state.FirstTextureOfSession && state.StackTextures;
    // If blending is off or impossible, the raw grid colours are copied instead. A read error from
    // BlendWithPrevious has filled LastError, so nothing is written.
    if (!blend || !BlendWithPrevious(path, output)) {
        if (!state.LastError.empty())
            return;
        for (int32_t y = 0; y < frame.height; ++y) {
            for (int32_t x = 0; x < frame.width; ++x) {
                const size_t i = g.Index(x, y);
                uint8_t* px = output.Pixel(x, y);
                px[0] = static_cast<uint8_t>(g.TexB[i]);
                px[1] = static_cast<uint8_t>(g.TexG[i]);
                px[2] = static_cast<uint8_t>(g.TexR[i]);
            }
        }
        state.FirstTextureOfSession = false;
    }
    // The view is told of the new texture before the file write is attempted.
    ++scanner_.revisions.texture;

    std::error_code ignored;
    // Creates "data/" when it is missing. An error here is ignored and would show up as a failed
    // write instead.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    const std::vector<uint8_t> bytes = EncodeBmp24(output);
    std::string error;
    if (!WriteFileAtomically(
            path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error)) {
        Fail(error);
        return;
    }
    reporter_.ShowStatus(StatusField::AppMessage, "Texture Grabbed");
}

bool TextureGrab::BlendWithPrevious(const std::string& path, Image& output)
{
    std::error_code ec;
    // A missing file is not an error; the caller then writes the raw colours.
    if (!std::filesystem::exists(path, ec))
        return false;
    const BmpReadResult previous = ReadBmpFile(path);
    if (!previous.Ok()) {
        Fail(previous.error);
        return false;
    }
    // A picture of another size, for example after a resolution change, is not blended.
    if (previous.image.width != output.width || previous.image.height != output.height)
        return false;
    ScanGrid& g = scanner_.scan.grid;
    for (int32_t y = 0; y < output.height; ++y) {
        for (int32_t x = 0; x < output.width; ++x) {
            const size_t i = g.Index(x, y);
            const uint8_t* old = previous.image.Pixel(x, y);
            uint8_t* px = output.Pixel(x, y);
            int32_t* cells[3] = {&g.TexB[i], &g.TexG[i], &g.TexR[i]};
            for (int c = 0; c < 3; ++c) {
                // Half and half, rounded half up: 101 and 200 give 150.5, which becomes 151. The
                // grid takes the mixed value as well as the output picture.
                const int32_t mixed = RoundHalfUp((*cells[c] + old[c]) / 2.0);
                *cells[c] = mixed;
                px[c] = static_cast<uint8_t>(mixed);
            }
        }
    }
    return true;
}

void TextureGrab::Fail(const std::string& error)
{
    // Complete checks this after BlendWithPrevious returns false, to tell a read failure from
    // nothing to blend.
    state.LastError = error;
    reporter_.Tell(MessageKind::Error, error);
}

} // namespace orvan
