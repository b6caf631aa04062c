#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

#include "acquire/LaserSwitch.h"
#include "platform/video/LiveInput.h"
#include "tools/SyntheticCamera.h"

namespace orvan::video {

namespace {

// The camera's scene (tools/SyntheticCamera.h), rendered live: its passes, then again. Its laser
// can be switched off; the frames then show the room alone.
class SyntheticInput : public LiveInput, public LaserSwitch {
public:
    SyntheticInput(VideoSize size, double frame_rate)
        : rate_(frame_rate > 0 ? frame_rate : 25.0),
          scene_(tools::BuildScene(tools::CameraSceneOptions(size.width, size.height))), renderer_(scene_),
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
        bool laserOn = true;
        int64_t number = 0;
        {
            // The frame's number and laser state are taken together: SwitchLaser's answer holds.
            std::lock_guard lock(laserMutex_);
            laserOn = laserOn_;
            number = number_++;
        }
        frame_ = &renderer_.Render(static_cast<int32_t>(number % scene_.options.frame_count), laserOn);
        return true;
    }

    // Frames count from the start like the capture's frame numbers: one per ReadFrame.
    std::optional<int64_t> SwitchLaser(bool on) override
    {
        std::lock_guard lock(laserMutex_);
        laserOn_ = on;
        return number_;
    }

private:
    double rate_;
    tools::SyntheticScene scene_;
    tools::SceneRenderer renderer_;
    const Image* frame_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    std::mutex laserMutex_; // the switch is pressed on the window's thread
    bool laserOn_ = true;
    int64_t number_ = 0; // the next frame's
};

} // namespace

std::unique_ptr<LiveInput> OpenSyntheticInput(VideoSize size, double frame_rate)
{
    return std::make_unique<SyntheticInput>(size, frame_rate);
}

} // namespace orvan::video
