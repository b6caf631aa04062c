#pragma once
// Reads a video file frame by frame as 32-bit BGRA, in display order, and positions on any
// frame exactly. A frame's number comes from its best-effort timestamp less the stream's start
// time, so it means the same after a seek as in a straight run (AVI, ASF/WMV, MPEG-PS, MOV).

#include <cstdint>
#include <string>

#include "platform/video/BgraConverter.h"
#include "platform/video/Ffmpeg.h"

namespace orvan::video {

class VideoFileReader {
public:
    VideoFileReader();
    ~VideoFileReader();
    VideoFileReader(const VideoFileReader&) = delete;
    VideoFileReader& operator=(const VideoFileReader&) = delete;

    // Opens the first video stream; false with a readable reason otherwise.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return input_ != nullptr; }

    int32_t Width() const { return codec_ ? codec_->width : 0; }
    int32_t Height() const { return codec_ ? codec_->height : 0; }
    double FrameRate() const;
    bool Interlaced() const { return interlaced_; }
    // Number of frames (the container's count, else counted packet by packet at open).
    int64_t FrameCount() const { return frameCount_; }

    // Decodes the next frame; false at the end of the file or on a decoding error.
    bool ReadNext();
    // Positions on frame `number` (0-based) and decodes it; false when there is no such frame.
    bool ReadFrame(int64_t number);

    // The last decoded frame.
    int64_t FrameNumber() const { return number_; }
    const uint8_t* Bgra() const { return converter_.Data(); }
    uint8_t* Bgra() { return converter_.Data(); }
    int32_t Stride() const { return converter_.Stride(); }

    // Random seeks made so far (positioning that could not decode forward).
    int64_t SeekCount() const { return seeks_; }

private:
    // Decodes one frame into frame_; false at the end.
    bool DecodeOne();
    int64_t NumberOf(const AVFrame& frame) const;
    bool SeekBefore(int64_t number, int64_t backoff_frames);
    int64_t CountPackets(const std::string& path) const;

    InputPtr input_;
    CodecPtr codec_;
    FramePtr frame_;
    PacketPtr packet_;
    BgraConverter converter_;
    int stream_ = -1;
    AVRational timeBase_{1, 1};
    AVRational frameRate_{25, 1};
    int64_t startTime_ = 0;
    int64_t frameCount_ = 0;
    int64_t number_ = -1;   // number of the last decoded frame, -1 before the first
    bool draining_ = false; // the demuxer is at its end; the decoder is being emptied
    bool seeked_ = false;   // positioned by a seek since the open
    bool interlaced_ = false;
    bool byteSeekToStart_ = false; // MPEG program streams: the first group starts at byte 0
    int64_t seeks_ = 0;
};

} // namespace orvan::video
