#pragma once
// A cap on what a source gives, so that a reader that stops early on its own also stops on a
// file made to feed it without end.

#include <algorithm>
#include <string>

#include "core/TextTokenReader.h"

namespace orvan::shellext {

// Gives at most maxBytes of inner; when inner has more, reading stops there and Error() gives
// tooLong. The inner source's own error comes first.
class BoundedSource : public TextSource {
public:
    BoundedSource(TextSource& inner, uint64_t maxBytes, std::string tooLong)
        : inner_(inner), maxBytes_(maxBytes), tooLong_(std::move(tooLong))
    {
    }
    size_t Read(char* dst, size_t maxBytes) override
    {
        if (read_ == maxBytes_) {
            // One byte more tells a source of exactly maxBytes from a longer one.
            char probe = 0;
            if (!over_ && inner_.Read(&probe, 1) == 1)
                over_ = true;
            return 0;
        }
        const size_t got =
            inner_.Read(dst, static_cast<size_t>(std::min<uint64_t>(maxBytes, maxBytes_ - read_)));
        read_ += got;
        return got;
    }
    uint64_t Size() const override { return std::min(inner_.Size(), maxBytes_); }
    std::string Error() const override
    {
        std::string error = inner_.Error();
        return error.empty() && over_ ? tooLong_ : error;
    }

private:
    TextSource& inner_;
    uint64_t maxBytes_;
    uint64_t read_ = 0;
    bool over_ = false;
    std::string tooLong_;
};

} // namespace orvan::shellext
