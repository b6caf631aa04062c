#pragma once
// Bytes already in memory as a TextSource.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "core/TextTokenReader.h"

namespace orvan::shellext {

class MemorySource : public TextSource {
public:
    explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        const size_t n = std::min(maxBytes, bytes_.size() - pos_);
        std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
        return n;
    }
    uint64_t Size() const override { return bytes_.size(); }
    std::string Error() const override { return {}; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

} // namespace orvan::shellext
