#include <chrono>
#include <cstring>
#include <thread>

#include "platform/video/LiveInput.h"
#include "tools/SyntheticScene.h"

namespace orvan::video {

namespace {

// The generator's scene, rendered live: a sweep of kSweepFrames frames, then again.
constexpr int32_t kSweepFrames = 300;

class SyntheticInput : public LiveInput {
public:
    SyntheticInput(VideoSize size, double frame_rate)
        : rate_(frame_rate > 0 ? frame_rate : 25.0), scene_(BuildFor(size)), renderer_(scene_),
          start_(std::chrono::steady_clock::now())
    {
    }
    VideoSize Size() const override { return {scene_.options.width, scene_.options.height}; }
    double FrameRate() const override { return rate_; }
    // The renderer's picture, valid until the next frame: read in place, not copied.
    const uint8_t* Bgra() override { return frame_ != nullptr ? frame_->bgra.data() : nullptr; }
    int32_t Stride() const override { return scene_.options.width * 4; }

    bool ReadFrame() override
    {
        const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(static_cast<double>(number_) / rate_));
        std::this_thread::sleep_until(due);
        frame_ = &renderer_.Render(static_cast<int32_t>(number_ % kSweepFrames));
        ++number_;
        return true;
    }

private:
    static tools::SyntheticScene BuildFor(VideoSize size)
    {
        tools::SceneOptions options;
        if (size.width > 0 && size.height > 0) {
            options.width = size.width;
            options.height = size.height;
        }
        options.frame_count = kSweepFrames;
        return tools::BuildScene(options);
    }

    double rate_;
    tools::SyntheticScene scene_;
    tools::SceneRenderer renderer_;
    const Image* frame_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    int64_t number_ = 0;
};

} // namespace

std::unique_ptr<LiveInput> OpenSyntheticInput(VideoSize size, double frame_rate)
{
    return std::make_unique<SyntheticInput>(size, frame_rate);
}

} // namespace orvan::video
