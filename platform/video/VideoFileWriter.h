#pragma once
// Encodes BGRA frames into a video file: AVI with FFV1 or MJPEG for recordings, ASF with WMV 8
// for transcodes, and whatever container and encoder a test asks for. Optionally writes through
// a preallocated file (overwriting it from the start, never shrinking it) instead of the target.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/video/BgraConverter.h"
#include "platform/video/Ffmpeg.h"

namespace orvan::video {

struct WriterOptions {
    std::string path;            // the file written (or named, when through_file is set)
    std::string container;       // "avi", "asf", "mpeg", "mov", ...; empty: from the extension
    std::string encoder;         // "ffv1", "mjpeg", "wmv2", "mpeg1video", ...
    int32_t width = 0;
    int32_t height = 0;
    AVRational frame_rate{25, 1};
    int32_t gop = 0;             // key frame interval; 0: the encoder's default
    int32_t max_b_frames = -1;   // -1: the encoder's default
    int32_t quality = 0;         // qscale for MJPEG / WMV (2 best .. 31), 0: default
    int64_t bit_rate = 0;        // 0: the encoder's default
    std::string through_file;    // when set, the muxer writes into this preallocated file
};

class VideoFileWriter {
public:
    VideoFileWriter();
    ~VideoFileWriter();
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    bool Open(const WriterOptions& options, std::string& error);
    // Encodes one frame (BGRA rows). False on a write error; DiskFull() tells whether the disk
    // ran out of space.
    bool Write(const uint8_t* bgra, int32_t stride);
    // Flushes the encoder and writes the trailer; a video written straight to its file replaces
    // the file of its name only now. False on a write error (the old file is kept).
    bool Finish();
    bool IsOpen() const { return output_ != nullptr; }
    bool DiskFull() const { return diskFull_; }
    int64_t FramesWritten() const { return pts_; }
    // Bytes of the written file that hold the recording (the rest of a preallocated file is old).
    int64_t BytesWritten() const { return written_; }

private:
    bool Drain(bool flush);
    void Abandon();
    static int WritePacket(void* opaque, uint8_t* data, int size);
    static int64_t Seek(void* opaque, int64_t offset, int whence);

    AVFormatContext* output_ = nullptr;
    CodecPtr codec_;
    FramePtr frame_;
    PacketPtr packet_;
    AVStream* stream_ = nullptr;
    FrameEncoderConverter converter_;
    int64_t pts_ = 0;
    bool diskFull_ = false;
    bool failed_ = false;
    // Writing straight to a file: the video's name, and the file written until Finish renames it
    // there.
    std::string target_;
    std::string temp_;
    // Writing through a preallocated file.
    std::FILE* through_ = nullptr;
    AVIOContext* customIo_ = nullptr;
    int64_t position_ = 0;
    int64_t written_ = 0;
};

} // namespace orvan::video
