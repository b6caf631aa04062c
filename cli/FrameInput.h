#pragma once
// Opens what the scan commands read: a folder of BMP frames, or (when the video adapter is
// built in) any video file FFmpeg reads, stepped frame by frame.

#include <filesystem>
#include <memory>
#include <string>

#include "acquire/FrameSource.h"

namespace orvan::cli {

// nullptr with a reason when the input is neither a readable frame folder nor a video file.
std::unique_ptr<FrameSource> OpenFrameInput(const std::filesystem::path& input, std::string& error);

} // namespace orvan::cli
