#include "acquire/BmpFolderSource.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "scan/FrameSizeLimit.h"

namespace orvan {

bool HasBmpExtension(const std::filesystem::path& path)
{
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".bmp";
}

bool BmpFolderSource::Open(const std::filesystem::path& folder, std::string& error)
{
    namespace fs = std::filesystem;
    files_.clear();
    next_ = 0;
    std::error_code ec;
    const fs::file_status status = fs::status(folder, ec);
    if (ec || !fs::exists(status)) {
        error = "frame folder " + folder.string() + " does not exist";
        return false;
    }
    if (!fs::is_directory(status)) {
        error = folder.string() + " is not a folder of BMP frames";
        return false;
    }
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && HasBmpExtension(it->path()))
            files_.push_back(it->path());
    }
    if (ec) {
        error = "cannot list " + folder.string() + ": " + ec.message();
        files_.clear();
        return false;
    }
    if (files_.empty()) {
        error = "no .bmp frames in " + folder.string();
        return false;
    }
    std::sort(files_.begin(), files_.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    BmpReadResult first = ReadBmpFile(files_.front().string(), kBmpMaxPixels, FrameSizeBeyondLimit);
    if (!first.Ok()) {
        error = first.error;
        files_.clear();
        return false;
    }
    image_ = std::move(first.image);
    return true;
}

FrameRead BmpFolderSource::Next(FrameView& frame, std::string& error)
{
    if (next_ >= files_.size())
        return FrameRead::End;
    if (next_ > 0) { // Open has read the first
        BmpReadResult r = ReadBmpFile(files_[next_].string(), kBmpMaxPixels, FrameSizeBeyondLimit);
        if (!r.Ok()) {
            ++next_;
            error = r.error;
            return FrameRead::Failed;
        }
        image_ = std::move(r.image);
    }
    ++next_;
    frame.bgra = image_.bgra.data();
    frame.width = image_.width;
    frame.height = image_.height;
    frame.stride_bytes = static_cast<int32_t>(image_.StrideBytes());
    return FrameRead::Frame;
}

std::string BmpFolderSource::FrameName() const
{
    if (next_ == 0)
        return {};
    return files_[next_ - 1].filename().string();
}

} // namespace orvan
