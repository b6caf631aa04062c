#pragma once
// The frames of a synthetic scene as a frame source, rendered one at a time in memory: the
// synthetic camera of tests, benchmarks and demos.

#include "acquire/FrameSource.h"
#include "tools/SyntheticScene.h"

namespace orvan::tools {

class SyntheticFrameSource : public FrameSource {
public:
    explicit SyntheticFrameSource(const SyntheticScene& scene) : scene_(scene), renderer_(scene) {}

    int32_t FrameCount() const override { return scene_.options.frame_count; }
    FrameRead Next(FrameView& frame, std::string& error) override;
    std::string FrameName() const override { return "frame " + std::to_string(next_); }

private:
    const SyntheticScene& scene_;
    SceneRenderer renderer_;
    int32_t next_ = 0;
};

} // namespace orvan::tools
