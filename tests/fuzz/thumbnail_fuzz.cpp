// Feeds any bytes to the desktop's reading of a file's header and thumbnail, as a scan file and
// as a packed model file, through a small window as well: it must refuse or read without
// crashing, never hold more text than the thumbnail can need, and a thumbnail read must scale
// and encode.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "shellext/FileProperties.h"
#include "shellext/PngWriter.h"

namespace {

using namespace orvan::shellext;
using orvan::ScanFileKind;

// Gives the bytes a few at a time, so that numbers and line ends fall across reads.
class TrickleSource : public orvan::TextSource {
public:
    explicit TrickleSource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        const size_t n = std::min({maxBytes, bytes_.size() - pos_, size_t{7}});
        std::copy_n(bytes_.data() + pos_, n, dst);
        pos_ += n;
        return n;
    }
    uint64_t Size() const override { return bytes_.size(); }
    std::string Error() const override { return {}; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

void Check(const std::optional<FileProperties>& p)
{
    if (!p || !p->thumbnail)
        return;
    const Picture& t = *p->thumbnail;
    if (t.width < 1 || t.height < 1 || t.width > kMaxThumbnailSide || t.height > kMaxThumbnailSide ||
        t.bgra.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4)
        std::abort();
    const Picture small = ScalePicture(t, 48);
    if (std::max(small.width, small.height) != 48 && !(t.width == small.width && t.height == small.height))
        std::abort();
    if (EncodePng(small).empty())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const ScanFileKind kind : {ScanFileKind::Scan, ScanFileKind::Model}) {
        std::string error;
        const auto whole = ReadStoredFileProperties(bytes, kind, &error);
        if (!whole && error.empty())
            std::abort();
        Check(whole);
        TrickleSource trickle(bytes);
        const auto trickled = ReadStoredFileProperties(trickle, kind);
        if (whole.has_value() != trickled.has_value() ||
            (whole && whole->thumbnail.has_value() != trickled->thumbnail.has_value()))
            std::abort();
    }
    return 0;
}
