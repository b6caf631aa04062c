/*
 * Encodes BGRA frames with an FFmpeg encoder and muxes them into one of two places: a new
 * temporary file beside the target that Finish renames over it, or a preallocated file reached
 * through a custom AVIO context. For the preallocated file, WritePacket and Seek keep a logical
 * position and a high-water mark in place of a real file offset. Open must succeed before Write;
 * each Write converts, encodes and drains packets into the muxer, and Finish flushes the encoder,
 * writes the trailer and keeps or discards the output. Finish and every failure in Open after the
 * muxer exists end in Abandon, which frees the muxer, I/O and codec and deletes a temporary file
 * that was not renamed. diskFull_ records an ENOSPC seen at any stage.
 */
#include "platform/video/VideoFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "core/FileSync.h"

namespace orvan::video {

// The frame and packet are allocated once and reused by every Open; Open only unrefs the frame and
// gives it new buffers.
VideoFileWriter::VideoFileWriter() : frame_(av_frame_alloc()), packet_(av_packet_alloc()) {}

VideoFileWriter::~VideoFileWriter()
{
    // Destroying a writer that is still open without Finish discards the output: a temporary file
    // is removed and the target keeps its old contents.
    if (output_)
        Abandon();
}

// AVIO write callback. It seeks the stdio stream to position_ first, because Seek only moves the
// bookkeeping and never touches the FILE.
int VideoFileWriter::WritePacket(void* opaque, uint8_t* data, int size)
{
    auto* self = static_cast<VideoFileWriter*>(opaque);
    if (std::fseek(self->through_, static_cast<long>(self->position_), SEEK_SET) != 0)
        return AVERROR(EIO);
    const size_t done = std::fwrite(data, 1, static_cast<size_t>(size), self->through_);
    // A short write returns a negative AVERROR so the muxer fails the packet, and ENOSPC is also
    // latched in diskFull_.
    if (done != static_cast<size_t>(size)) {
        if (errno == ENOSPC)
            self->diskFull_ = true;
        return AVERROR(errno ? errno : EIO);
    }
    self->position_ += size;
    // written_ is the high-water mark, not the current position. If the muxer seeks back to 0
    // after 5000 bytes to patch a header and writes 40 bytes, written_ stays 5000.
    self->written_ = std::max(self->written_, self->position_);
    return size;
}

int64_t VideoFileWriter::Seek(void* opaque, int64_t offset, int whence)
{
    auto* self = static_cast<VideoFileWriter*>(opaque);
    // AVSEEK_FORCE is masked off so forced seeks are handled like plain ones. SEEK_END and
    // AVSEEK_SIZE both use written_, the end of the recording, not the end of the preallocated
    // file.
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET: self->position_ = offset; break;
    case SEEK_CUR: self->position_ += offset; break;
    case SEEK_END: self->position_ = self->written_ + offset; break;
    case AVSEEK_SIZE: return self->written_;
    default: return AVERROR(EINVAL);
    }
    return self->position_;
}

bool VideoFileWriter::Open(const WriterOptions& options, std::string& error)
{
    // Reopening discards an unfinished earlier output first, and the counters reset so
    // FramesWritten and BytesWritten describe only the new recording.
    if (output_)
        Abandon();
    pts_ = 0;
    av_frame_unref(frame_.get());
    diskFull_ = failed_ = false;
    position_ = written_ = 0;
    // An empty container name passes null, so avformat picks the muxer from the path's extension.
    const char* container = options.container.empty() ? nullptr : options.container.c_str();
    int rc = avformat_alloc_output_context2(&output_, nullptr, container, options.path.c_str());
    if (rc < 0 || !output_) {
        error = "no muxer for " + options.path;
        output_ = nullptr;
        return false;
    }
    const AVCodec* encoder = avcodec_find_encoder_by_name(options.encoder.c_str());
    if (!encoder) {
        error = "no encoder " + options.encoder;
        Abandon();
        return false;
    }
    stream_ = avformat_new_stream(output_, nullptr);
    codec_.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = codec_.get();
    c->width = options.width;
    c->height = options.height;
    c->time_base = av_inv_q(options.frame_rate);
    c->framerate = options.frame_rate;
    // The encoder's first listed pixel format is used, with YUV420P when it lists none; ffv1 and
    // mjpeg then override it. The frame buffer is later allocated in this format, so the converter
    // must fill exactly it.
    c->pix_fmt = encoder->pix_fmts ? encoder->pix_fmts[0] : AV_PIX_FMT_YUV420P;
    if (options.encoder == "ffv1")
        c->pix_fmt = AV_PIX_FMT_BGR0; // lossless RGB: no colour conversion loss at all
    if (options.encoder == "mjpeg")
        c->pix_fmt = AV_PIX_FMT_YUVJ420P;
    if (options.gop > 0)
        c->gop_size = options.gop;
    if (options.max_b_frames >= 0)
        c->max_b_frames = options.max_b_frames;
    if (options.bit_rate > 0)
        c->bit_rate = options.bit_rate;
    // quality is a qscale, and FF_QP2LAMBDA scales it to the lambda units global_quality uses. For
    // example, quality 4 gives 4 * FF_QP2LAMBDA.
    if (options.quality > 0) {
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * options.quality;
    }
    if (output_->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    c->thread_count = 2;
    rc = avcodec_open2(c, encoder, nullptr);
    if (rc < 0) {
        error = "cannot open the encoder " + options.encoder + ": " + AvError(rc);
        Abandon();
        return false;
    }
    // Stream parameters are copied only after avcodec_open2, once the encoder has set up its
    // extradata.
    avcodec_parameters_from_context(stream_->codecpar, c);
    stream_->time_base = c->time_base;
    stream_->avg_frame_rate = options.frame_rate;

    if (!options.through_file.empty()) {
        // r+: the preallocated space is overwritten in place, its size is kept.
        // Never through a link planted under the capture file's name.
        const int fd = ::open(options.through_file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        // On success fdopen takes over fd; when it fails, fd is closed here so it does not leak.
        through_ = fd >= 0 ? ::fdopen(fd, "r+b") : nullptr;
        if (!through_ && fd >= 0)
            ::close(fd);
        if (!through_) {
            error = "cannot open " + options.through_file;
            Abandon();
            return false;
        }
        constexpr int kBufferSize = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
        // Abandon later frees the buffer through customIo_->buffer and then the context.
        // AVFMT_FLAG_CUSTOM_IO marks pb as belonging to this writer.
        customIo_ = avio_alloc_context(buffer, kBufferSize, 1, this, nullptr, &WritePacket, &Seek);
        output_->pb = customIo_;
        output_->flags |= AVFMT_FLAG_CUSTOM_IO;
    } else if (!(output_->oformat->flags & AVFMT_NOFILE)) {
        // The video is written beside its name and renamed over it by Finish: a failed recording
        // keeps the video that was there. The file is made new here (never through a link).
        int err = 0;
        // The names tried run from path.~0.tmp to path.~99.tmp. The loop moves on only while a
        // name already exists, and any other error stops at once and becomes the message.
        for (int attempt = 0; attempt < 100 && temp_.empty(); ++attempt) {
            const std::string name = options.path + ".~" + std::to_string(attempt) + ".tmp";
            if (std::FILE* made = CreateNewFile(name, kUsualPermissions, err)) {
                std::fclose(made);
                temp_ = name;
            } else if (err != EEXIST) {
                break;
            }
        }
        if (temp_.empty()) {
            error = "cannot write " + options.path + ": " + std::generic_category().message(err);
            diskFull_ = err == ENOSPC;
            Abandon();
            return false;
        }
        target_ = options.path;
        rc = avio_open(&output_->pb, temp_.c_str(), AVIO_FLAG_WRITE);
        if (rc < 0) {
            error = "cannot write " + options.path + ": " + AvError(rc);
            diskFull_ = rc == AVERROR(ENOSPC);
            Abandon();
            return false;
        }
    }
    rc = avformat_write_header(output_, nullptr);
    if (rc < 0) {
        error = "cannot write the header of " + options.path + ": " + AvError(rc);
        diskFull_ = diskFull_ || rc == AVERROR(ENOSPC);
        Abandon();
        return false;
    }
    frame_->format = c->pix_fmt;
    frame_->width = c->width;
    frame_->height = c->height;
    rc = av_frame_get_buffer(frame_.get(), 0);
    if (rc < 0) {
        error = "out of memory";
        Abandon();
        return false;
    }
    return true;
}

bool VideoFileWriter::Drain(bool flush)
{
    for (;;) {
        const int rc = avcodec_receive_packet(codec_.get(), packet_.get());
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return false;
        // Each packet lasts one frame: muxers (MOV) otherwise shorten the last one.
        packet_->duration = 1;
        // The muxer may change the stream's time base in avformat_write_header, so timestamps are
        // rescaled from the codec's base for every packet.
        av_packet_rescale_ts(packet_.get(), codec_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        const int w = av_interleaved_write_frame(output_, packet_.get());
        if (w < 0) {
            if (w == AVERROR(ENOSPC) || (output_->pb && output_->pb->error == AVERROR(ENOSPC)))
                diskFull_ = true;
            return false;
        }
        (void)flush;
    }
}

bool VideoFileWriter::Write(const uint8_t* bgra, int32_t stride)
{
    // failed_ latches: after one failed encode or write, no more frames are accepted and Finish
    // reports failure.
    if (!output_ || failed_)
        return false;
    // A failed conversion rejects only this frame: failed_ stays clear and pts_ does not advance.
    if (av_frame_make_writable(frame_.get()) < 0 || !converter_.Convert(bgra, stride, *frame_))
        return false;
    // pts counts frames in the time base 1/frame_rate, so frame n is shown at n / rate seconds.
    frame_->pts = pts_++;
    if (avcodec_send_frame(codec_.get(), frame_.get()) < 0 || !Drain(false)) {
        failed_ = true;
        return false;
    }
    return true;
}

bool VideoFileWriter::Finish()
{
    if (!output_)
        return false;
    bool ok = !failed_;
    if (ok) {
        // A null frame puts the encoder into draining, and Drain then gets every delayed packet
        // until AVERROR_EOF.
        avcodec_send_frame(codec_.get(), nullptr);
        ok = Drain(true);
    }
    if (ok)
        ok = av_write_trailer(output_) >= 0;
    // pb is flushed even after an earlier failure, so an error still in its buffer is seen and can
    // set diskFull_.
    if (output_->pb) {
        avio_flush(output_->pb);
        if (output_->pb->error < 0) {
            ok = false;
            if (output_->pb->error == AVERROR(ENOSPC))
                diskFull_ = true;
        }
    }
    // Through the preallocated file, bytes may still sit in the stdio buffer; fflush makes their
    // write error visible.
    if (customIo_ && through_ && std::fflush(through_) != 0) {
        ok = false;
        diskFull_ = diskFull_ || errno == ENOSPC;
    }
    // temp_ is taken out before Abandon, which would delete it, so Finish alone decides between
    // renaming and removing the file.
    const std::string temp = std::exchange(temp_, {});
    Abandon();
    if (!temp.empty()) {
        std::error_code ec;
        if (ok)
            std::filesystem::rename(temp, target_, ec);
        // A failed rename also makes the result false and removes the temporary file, leaving the
        // old target untouched.
        if (!ok || ec) {
            ok = false;
            std::filesystem::remove(temp, ec);
        }
    }
    return ok;
}

void VideoFileWriter::Abandon()
{
    if (output_) {
        // pb is cleared after its context is freed, so avformat_free_context never sees a dangling
        // I/O context.
        if (customIo_) {
            avio_flush(customIo_);
            av_freep(&customIo_->buffer);
            avio_context_free(&customIo_);
            output_->pb = nullptr;
        } else if (output_->pb && !(output_->oformat->flags & AVFMT_NOFILE)) {
            avio_closep(&output_->pb);
        }
        avformat_free_context(output_);
        output_ = nullptr;
    }
    if (through_) {
        std::fclose(through_);
        through_ = nullptr;
    }
    if (!temp_.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp_, ignored);
        temp_.clear();
    }
    codec_.reset();
    stream_ = nullptr;
}

} // namespace orvan::video
