/*
 * Averages a range of frames from a source into a laser-off picture, channel by channel. It reads
 * every frame from the start through range.last, but adds only those from range.first on.
 */
#include "session/LaserOffFrames.h"

#include <vector>

namespace orvan {

bool AverageLaserOffFrames(FrameSource& source, const FrameRange& range, LaserOffPicture& picture,
                           std::string& error)
{
    // The result is built in a local copy, so the caller's picture changes only when every frame
    // succeeds.
    LaserOffPicture mean;
    std::vector<uint32_t> sums; // B, G, R of each pixel
    for (int32_t n = 0; n <= range.last; ++n) {
        FrameView frame;
        std::string reason;
        const FrameRead read = source.Next(frame, reason);
        if (read == FrameRead::Failed) {
            error = "frame " + std::to_string(n + 1) + ": " + reason;
            return false;
        }
        if (read == FrameRead::End) {
            // n frames have been read at this point, so the message gives the number of frames
            // actually available.
            error = "the input has only " + std::to_string(n) + " frames, the texture frames end at " +
                    std::to_string(range.last);
            return false;
        }
        // Frames before the range are still read, so the source advances, but they are not added.
        if (n < range.first)
            continue;
        if (n == range.first) {
            mean.width = frame.width;
            mean.height = frame.height;
            // The first frame of the range fixes the size, and the sums buffer holding three
            // channels per pixel is zeroed.
            sums.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 3, 0);
        } else if (frame.width != mean.width || frame.height != mean.height) {
            error = "frame " + std::to_string(n + 1) + " (" + source.FrameName() +
                    ") has another size than frame " + std::to_string(range.first + 1);
            return false;
        }
        for (int32_t y = 0; y < frame.height; ++y) {
            const uint8_t* p = frame.Row(y);
            uint32_t* s = sums.data() + static_cast<size_t>(y) * static_cast<size_t>(frame.width) * 3;
            // x steps through the sum triplets while p steps 4 bytes per pixel, so the fourth byte
            // of each pixel is not summed.
            for (int32_t x = 0; x < 3 * frame.width; x += 3, p += 4) {
                s[x] += p[0];
                s[x + 1] += p[1];
                s[x + 2] += p[2];
            }
        }
    }
    const auto count = static_cast<uint32_t>(range.last - range.first + 1);
    const size_t pixels = sums.size() / 3;
    mean.B.resize(pixels);
    mean.G.resize(pixels);
    mean.R.resize(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        // Integer division rounds down: three frames with blue 10, 10 and 11 sum to 31 and give
        // 10.
        mean.B[i] = static_cast<uint8_t>(sums[3 * i] / count);
        mean.G[i] = static_cast<uint8_t>(sums[3 * i + 1] / count);
        mean.R[i] = static_cast<uint8_t>(sums[3 * i + 2] / count);
    }
    picture = std::move(mean);
    return true;
}

} // namespace orvan
