#pragma once
// Frames from a folder of BMP pictures (24- or 32-bit, bottom-up or top-down), taken in the
// byte order of their file names, so "frame00009.bmp" comes before "frame00010.bmp". Other
// files in the folder are left alone. The first picture gives the frame size: it is read when
// the folder opens, so that a size beyond the scanner's frame limit is refused there.

#include <filesystem>
#include <string>
#include <vector>

#include "acquire/FrameSource.h"
#include "core/BmpImage.h"

namespace orvan {

class BmpFolderSource : public FrameSource {
public:
    // Lists the pictures and reads the first; false with a reason when the folder is missing,
    // is not a folder, cannot be read, holds no ".bmp" file, or its first picture does not read
    // or is larger than FrameSizeBeyondLimit allows.
    bool Open(const std::filesystem::path& folder, std::string& error);

    int32_t FrameCount() const override { return static_cast<int32_t>(files_.size()); }
    FrameRead Next(FrameView& frame, std::string& error) override;
    std::string FrameName() const override;

    const std::vector<std::filesystem::path>& Files() const { return files_; }

private:
    std::vector<std::filesystem::path> files_;
    size_t next_ = 0;
    Image image_; // the frame delivered last; after Open, the first picture
};

// True for a name ending in ".bmp" in any letter case.
bool HasBmpExtension(const std::filesystem::path& path);

} // namespace orvan
