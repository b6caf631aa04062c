#include "shellext/InflateSource.h"

#include <algorithm>

namespace orvan::shellext {
namespace {

constexpr size_t kInputBytes = size_t{64} << 10;

} // namespace

InflateSource::InflateSource(TextSource& packed) : packed_(packed), input_(kInputBytes)
{
    ready_ = inflateInit(&z_) == Z_OK;
    if (!ready_)
        error_ = "out of memory";
}

InflateSource::~InflateSource()
{
    if (ready_)
        inflateEnd(&z_);
}

void InflateSource::Fail(std::string reason)
{
    if (error_.empty())
        error_ = std::move(reason);
    ended_ = true;
}

size_t InflateSource::Read(char* dst, size_t maxBytes)
{
    if (!ready_ || ended_ || maxBytes == 0)
        return 0;
    z_.next_out = reinterpret_cast<Bytef*>(dst);
    z_.avail_out = static_cast<uInt>(std::min<size_t>(maxBytes, 0x7FFFFFFF));
    const uInt wanted = z_.avail_out;
    // Stops as soon as some text is out: the reader asks again when it needs more.
    while (z_.avail_out == wanted) {
        if (z_.avail_in == 0 && !packedEnded_) {
            const size_t got = packed_.Read(input_.data(), input_.size());
            if (got == 0)
                packedEnded_ = true;
            z_.next_in = reinterpret_cast<Bytef*>(input_.data());
            z_.avail_in = static_cast<uInt>(got);
        }
        const int rc = inflate(&z_, Z_NO_FLUSH);
        if (rc == Z_STREAM_END) {
            ended_ = true;
            break;
        }
        if (rc == Z_BUF_ERROR && z_.avail_in == 0 && packedEnded_) {
            const std::string why = packed_.Error();
            Fail(why.empty() ? "the packed data ends early (the file is truncated)" : why);
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            Fail(std::string("the packed data is damaged (") +
                 (z_.msg != nullptr ? z_.msg : "inflate failed") + ")");
            break;
        }
    }
    return wanted - z_.avail_out;
}

} // namespace orvan::shellext
