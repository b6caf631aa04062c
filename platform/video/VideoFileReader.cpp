#include "platform/video/VideoFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace orvan::video {

VideoFileReader::VideoFileReader() : frame_(av_frame_alloc()), packet_(av_packet_alloc()) {}

VideoFileReader::~VideoFileReader() = default;

void VideoFileReader::Close()
{
    codec_.reset();
    input_.reset();
    stream_ = -1;
    number_ = -1;
    frameCount_ = 0;
    draining_ = false;
}

bool VideoFileReader::Open(const std::string& path, std::string& error)
{
    Close();
    AVFormatContext* raw = nullptr;
    int rc = avformat_open_input(&raw, path.c_str(), nullptr, nullptr);
    if (rc < 0) {
        error = "cannot open " + path + ": " + AvError(rc);
        return false;
    }
    input_.reset(raw);
    rc = avformat_find_stream_info(input_.get(), nullptr);
    if (rc < 0) {
        error = "cannot read the streams of " + path + ": " + AvError(rc);
        Close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(input_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || decoder == nullptr) {
        error = path + " holds no video stream that can be decoded";
        Close();
        return false;
    }
    AVStream* stream = input_->streams[stream_];
    codec_.reset(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec_.get(), stream->codecpar);
    codec_->thread_count = 2;
    rc = avcodec_open2(codec_.get(), decoder, nullptr);
    if (rc < 0 || codec_->width <= 0 || codec_->height <= 0) {
        error = "cannot decode the video of " + path + (rc < 0 ? ": " + AvError(rc) : "");
        Close();
        return false;
    }
    for (unsigned i = 0; i < input_->nb_streams; ++i)
        if (static_cast<int>(i) != stream_)
            input_->streams[i]->discard = AVDISCARD_ALL;

    timeBase_ = stream->time_base;
    frameRate_ = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    if (frameRate_.num <= 0 || frameRate_.den <= 0)
        frameRate_ = {25, 1};
    startTime_ = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    interlaced_ = stream->codecpar->field_order != AV_FIELD_PROGRESSIVE &&
                  stream->codecpar->field_order != AV_FIELD_UNKNOWN;
    byteSeekToStart_ = std::strstr(input_->iformat->name, "mpeg") != nullptr &&
                       (input_->iformat->flags & AVFMT_NO_BYTE_SEEK) == 0;
    frameCount_ = stream->nb_frames > 0 ? stream->nb_frames : CountPackets(path);
    number_ = -1;
    draining_ = false;
    return true;
}

double VideoFileReader::FrameRate() const { return av_q2d(frameRate_); }

int64_t VideoFileReader::CountPackets(const std::string& path) const
{
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.c_str(), nullptr, nullptr) < 0)
        return 0;
    InputPtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0 || stream_ >= static_cast<int>(input->nb_streams))
        return 0;
    PacketPtr packet(av_packet_alloc());
    int64_t count = 0;
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream_)
            ++count;
        av_packet_unref(packet.get());
    }
    return count;
}

int64_t VideoFileReader::NumberOf(const AVFrame& frame) const
{
    // A frame whose packet carried no timestamp (MPEG I and P frames in a program stream) gets a
    // best-effort guess from the decoder, which is only sound once a frame with a real
    // timestamp has been seen since the last seek. Before that the frame cannot be placed.
    int64_t ts = frame.best_effort_timestamp;
    if (frame.pts == AV_NOPTS_VALUE && seeked_ && number_ < 0)
        ts = AV_NOPTS_VALUE;
    if (ts == AV_NOPTS_VALUE)
        return number_ >= 0 ? number_ + 1 : (seeked_ ? -1 : 0);
    // (ts - start) x time base x frame rate, rounded to the nearest frame.
    const double frames = static_cast<double>(ts - startTime_) * av_q2d(timeBase_) * av_q2d(frameRate_);
    return static_cast<int64_t>(std::llround(frames));
}

bool VideoFileReader::DecodeOne()
{
    for (;;) {
        const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
        if (rc == 0)
            return true;
        if (rc != AVERROR(EAGAIN))
            return false; // the end, or a decoding error
        if (draining_)
            return false;
        const int read = av_read_frame(input_.get(), packet_.get());
        if (read < 0) {
            draining_ = true;
            avcodec_send_packet(codec_.get(), nullptr);
            continue;
        }
        if (packet_->stream_index == stream_)
            avcodec_send_packet(codec_.get(), packet_.get());
        av_packet_unref(packet_.get());
    }
}

bool VideoFileReader::ReadNext()
{
    if (!input_)
        return false;
    int64_t number = -1;
    for (;;) {
        if (!DecodeOne())
            return false;
        number = NumberOf(*frame_);
        // Unplaceable frames, and frames the demuxer hands out again after a seek, are skipped.
        if (number >= 0 && number > number_)
            break;
        av_frame_unref(frame_.get());
    }
    number_ = number;
    const bool ok = converter_.Convert(*frame_);
    av_frame_unref(frame_.get());
    return ok;
}

bool VideoFileReader::SeekBefore(int64_t number, int64_t backoff_frames)
{
    ++seeks_;
    const int64_t target = std::max<int64_t>(0, number - backoff_frames);
    const int64_t ts = startTime_ + av_rescale_q(target, av_inv_q(frameRate_), timeBase_);
    int rc;
    if (target == 0 && byteSeekToStart_)
        rc = av_seek_frame(input_.get(), -1, 0, AVSEEK_FLAG_BYTE);
    else
        rc = av_seek_frame(input_.get(), stream_, target == 0 ? startTime_ : ts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0 && target == 0)
        rc = avformat_seek_file(input_.get(), -1, INT64_MIN, 0, 0, AVSEEK_FLAG_BYTE);
    avcodec_flush_buffers(codec_.get());
    draining_ = false;
    number_ = -1;
    seeked_ = true;
    return rc >= 0;
}

bool VideoFileReader::ReadFrame(int64_t number)
{
    if (!input_ || number < 0 || (frameCount_ > 0 && number >= frameCount_))
        return false;
    if (number == number_)
        return true; // already there
    // Close ahead: decoding forward is cheaper than a seek and always exact.
    const int64_t ahead = std::max<int64_t>(12, static_cast<int64_t>(FrameRate()));
    if (number_ >= 0 && number > number_ && number - number_ <= ahead) {
        while (ReadNext()) {
            if (number_ == number)
                return true;
            if (number_ > number)
                return false;
        }
        return false;
    }

    // Seek to a key frame at or before the target and decode forward. A container without an
    // exact index (MPEG-PS) may land too late or at the end: back off, doubling, down to 0.
    const int64_t second = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(FrameRate())));
    int64_t backoff = 0;
    for (;;) {
        const bool fromStart = number - backoff <= 0;
        if (!SeekBefore(number, backoff))
            return false;
        bool first = true;
        bool overshoot = false;
        while (ReadNext()) {
            if (first && number_ > number) {
                overshoot = true;
                break;
            }
            first = false;
            if (number_ == number)
                return true;
            if (number_ > number)
                return false; // the file has no frame with this number
        }
        if (fromStart)
            return false;
        if (!overshoot && !first)
            return false; // decoded from before the target to the end: no such frame
        backoff = backoff == 0 ? second : backoff * 2;
    }
}

} // namespace orvan::video
