// Feeds any bytes to the scan file reader, from memory and through a small reading window: it
// must refuse or load without crashing, both ways must load the same points when both load, and
// a loaded scan must write and read back in either format with its points.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "ReloadCheck.h"
#include "core/Reporter.h"
#include "scan/ScanText.h"

namespace {

class BytesSource : public orvan::TextSource {
public:
    explicit BytesSource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        // Odd piece sizes, so that pieces end anywhere.
        const size_t n = std::min({maxBytes, bytes_.size() - at_, size_t{37}});
        std::copy_n(bytes_.data() + at_, n, dst);
        at_ += n;
        return n;
    }
    uint64_t Size() const override { return bytes_.size(); }
    std::string Error() const override { return {}; }

private:
    std::string_view bytes_;
    size_t at_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    orvan::SilentReporter quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    orvan::Scanner scanner;
    const orvan::ScanTextProgress texts{"t", "m", "r"};
    const auto whole = orvan::ReadScanText(scanner, text, orvan::ScanTextKind::Scan, quiet, texts);

    orvan::Scanner streamed;
    BytesSource source(text);
    const auto pieces = orvan::ReadScanText(streamed, source, orvan::ScanTextKind::Scan, quiet, texts, 512);
    if (whole.outcome == orvan::ReadOutcome::Loaded && pieces.outcome == orvan::ReadOutcome::Loaded &&
        whole.points != pieces.points)
        std::abort();

    if (whole.outcome == orvan::ReadOutcome::Loaded)
        orvan::fuzz::CheckReloadKeepsPoints(scanner, whole.points);
    return 0;
}
