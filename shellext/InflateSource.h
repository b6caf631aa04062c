#pragma once
// The text of a packed (zlib) file as a TextSource: the stream is unpacked piece by piece as the
// reader asks for text, so that reading the start of a file unpacks only its start.

#include <zlib.h>

#include <string>
#include <vector>

#include "core/TextTokenReader.h"

namespace orvan::shellext {

class InflateSource : public TextSource {
public:
    explicit InflateSource(TextSource& packed);
    ~InflateSource() override;
    InflateSource(const InflateSource&) = delete;
    InflateSource& operator=(const InflateSource&) = delete;

    // Text up to the end of the stream; nothing more (and the reason in Error()) once the
    // packed data turns out damaged or ends early. Bytes after the stream are not looked at.
    size_t Read(char* dst, size_t maxBytes) override;
    // Not known before the end: the size of the packed data, as a guess.
    uint64_t Size() const override { return packed_.Size(); }
    std::string Error() const override { return error_; }

private:
    void Fail(std::string reason);

    TextSource& packed_;
    z_stream z_{};
    bool ready_ = false;
    bool ended_ = false;
    bool packedEnded_ = false;
    std::vector<char> input_;
    std::string error_;
};

} // namespace orvan::shellext
