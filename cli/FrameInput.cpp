#include "cli/FrameInput.h"

#include <system_error>

#include "acquire/BmpFolderSource.h"
#ifdef ORVAN_HAVE_VIDEO
#include "platform/video/VideoFileFrameSource.h"
#endif

namespace orvan::cli {

std::unique_ptr<FrameSource> OpenFrameInput(const std::filesystem::path& input, std::string& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(input, ignored) || !std::filesystem::exists(input, ignored)) {
        auto folder = std::make_unique<BmpFolderSource>();
        if (!folder->Open(input, error))
            return nullptr;
        return folder;
    }
#ifdef ORVAN_HAVE_VIDEO
    auto video = std::make_unique<video::VideoFileFrameSource>();
    if (!video->Open(input.string(), error))
        return nullptr;
    return video;
#else
    error = input.string() + " is not a folder of BMP frames (this build reads no video files)";
    return nullptr;
#endif
}

} // namespace orvan::cli
