#include <string>

#include "platform/video/BgraConverter.h"
#include "platform/video/Ffmpeg.h"
#include "platform/video/LiveInput.h"

namespace orvan::video {

namespace {

class V4l2Input : public LiveInput {
public:
    bool Open(const std::string& path, VideoSize size, int32_t input, std::string& error)
    {
        avdevice_register_all();
        const AVInputFormat* format = av_find_input_format("video4linux2");
        AVDictionary* options = nullptr;
        if (size.width > 0 && size.height > 0)
            av_dict_set(&options, "video_size", (std::to_string(size.width) + "x" + std::to_string(size.height)).c_str(), 0);
        if (input >= 0)
            av_dict_set(&options, "channel", std::to_string(input).c_str(), 0);
        AVFormatContext* raw = nullptr;
        int rc = avformat_open_input(&raw, path.c_str(), format, &options);
        av_dict_free(&options);
        if (rc < 0) {
            error = "cannot open " + path + ": " + AvError(rc);
            return false;
        }
        input_.reset(raw);
        avformat_find_stream_info(input_.get(), nullptr);
        const AVCodec* decoder = nullptr;
        stream_ = av_find_best_stream(input_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) {
            error = path + " delivers no video that can be decoded";
            return false;
        }
        AVStream* stream = input_->streams[stream_];
        codec_.reset(avcodec_alloc_context3(decoder));
        avcodec_parameters_to_context(codec_.get(), stream->codecpar);
        rc = avcodec_open2(codec_.get(), decoder, nullptr);
        if (rc < 0) {
            error = "cannot decode the video of " + path + ": " + AvError(rc);
            return false;
        }
        const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
        rate_ = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
        interlaced_ = stream->codecpar->field_order != AV_FIELD_PROGRESSIVE &&
                      stream->codecpar->field_order != AV_FIELD_UNKNOWN;
        return true;
    }

    VideoSize Size() const override { return {codec_->width, codec_->height}; }
    double FrameRate() const override { return rate_; }
    bool Interlaced() const override { return interlaced_; }
    const uint8_t* Bgra() override { return converter_.Data(); }
    int32_t Stride() const override { return converter_.Stride(); }

    bool ReadFrame() override
    {
        for (;;) {
            if (avcodec_receive_frame(codec_.get(), frame_.get()) == 0) {
                const bool ok = converter_.Convert(*frame_);
                av_frame_unref(frame_.get());
                return ok;
            }
            const int rc = av_read_frame(input_.get(), packet_.get());
            if (rc == AVERROR(EAGAIN))
                continue;
            if (rc < 0)
                return false; // unplugged or failed
            if (packet_->stream_index == stream_)
                avcodec_send_packet(codec_.get(), packet_.get());
            av_packet_unref(packet_.get());
        }
    }

private:
    InputPtr input_;
    CodecPtr codec_;
    FramePtr frame_{av_frame_alloc()};
    PacketPtr packet_{av_packet_alloc()};
    BgraConverter converter_;
    int stream_ = -1;
    double rate_ = 25.0;
    bool interlaced_ = false;
};

} // namespace

std::unique_ptr<LiveInput> OpenV4l2Input(const std::string& path, VideoSize size, int32_t input, std::string& error)
{
    auto camera = std::make_unique<V4l2Input>();
    if (!camera->Open(path, size, input, error))
        return nullptr;
    return camera;
}

} // namespace orvan::video
