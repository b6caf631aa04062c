#include "scan/FilePackaging.h"

#include <zlib.h>

#include <algorithm>
#include <libdeflate.h>
#include <memory>
#include <new>

#include "core/AtomicFileWriter.h"
#include "scan/ScanText.h"

namespace orvan {
namespace {

std::string PackWithZlib(std::string_view plain, int level)
{
    z_stream z{};
    if (deflateInit(&z, level) != Z_OK)
        throw std::bad_alloc();
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::bad_alloc();
    return out;
}

std::string PackWithLibdeflate(std::string_view plain, int level)
{
    std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> c(
        libdeflate_alloc_compressor(level), libdeflate_free_compressor);
    if (!c)
        throw std::bad_alloc();
    std::string out(libdeflate_zlib_compress_bound(c.get(), plain.size()), '\0');
    const size_t n = libdeflate_zlib_compress(c.get(), plain.data(), plain.size(), out.data(), out.size());
    if (n == 0)
        throw std::bad_alloc();
    out.resize(n);
    return out;
}

// Gives text room for exactly bytes bytes: a string's own reserve may round a growth up to
// twice its old capacity.
void ReserveExactly(std::string& text, size_t bytes)
{
    if (bytes <= text.capacity())
        return;
    std::string larger;
    larger.reserve(bytes);
    larger.append(text);
    text.swap(larger);
}

} // namespace

std::string PackBytes(std::string_view plain, PackingEngine engine)
{
    // Both take the whole text in one call; uInt limits zlib to 4 GiB, far above any text.
    return engine == PackingEngine::Zlib ? PackWithZlib(plain, kZlibLevel) : PackWithLibdeflate(plain, kLibdeflateLevel);
}

std::string PackBytesAtLevel(std::string_view plain, PackingEngine engine, int level)
{
    return engine == PackingEngine::Zlib ? PackWithZlib(plain, level) : PackWithLibdeflate(plain, level);
}

bool UnpackBytes(std::string_view packed, size_t maxBytes, std::string& plain, std::string& reason,
                 const std::function<size_t(std::string_view head)>& limitFromHead)
{
    constexpr size_t kHeadBytes = size_t{64} << 10;
    constexpr size_t kStep = size_t{1} << 20;
    // Deflate gives at most 1032 bytes per packed byte (a 258-byte match in two bits), so the
    // packed size bounds the output too, whatever a head claims.
    constexpr size_t kMaxInflateRatio = 1032;
    const size_t packedBound =
        packed.size() > maxBytes / kMaxInflateRatio ? maxBytes : packed.size() * kMaxInflateRatio;
    plain.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        reason = "out of memory";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = static_cast<uInt>(std::min<size_t>(packed.size(), 0xFFFFFFFFu));
    size_t limit = maxBytes;
    bool refined = !limitFromHead;
    // The output never takes more memory than the limit and one byte (which shows an output
    // beyond it): a string left to grow by doubling would take up to twice the limit.
    auto bound = [&] { return std::min(limit, packedBound) + 1; };
    // Until the head is known, room for the head; without a head, a first guess from the
    // packed size (text packs about 4 to 8 times).
    ReserveExactly(plain, std::min(bound(), refined ? packed.size() * 6 + kStep : kHeadBytes));
    int rc = Z_OK;
    for (;;) {
        if (!refined && (plain.size() >= kHeadBytes || rc == Z_STREAM_END)) {
            refined = true;
            limit = std::min(limit, limitFromHead(plain));
            // The head bounds the whole text: the output is sized once, for all of it.
            if (rc != Z_STREAM_END && plain.size() <= limit)
                ReserveExactly(plain, bound());
        }
        if (rc == Z_STREAM_END)
            break;
        if (plain.size() > limit) {
            reason = "the packed data unpacks to more than the " + std::to_string(limit) +
                     " bytes its model can hold";
            break;
        }
        if (plain.size() == plain.capacity())
            ReserveExactly(plain, std::min(bound(), std::max(plain.capacity() * 2, kStep)));
        // While the head is not yet known, stop after it so the limit applies early.
        size_t chunk = std::min(plain.capacity() - plain.size(), kStep);
        if (!refined)
            chunk = std::min(chunk, kHeadBytes - plain.size());
        chunk = std::max<size_t>(chunk, 1);
        const size_t old = plain.size();
        plain.resize(old + chunk);
        z.next_out = reinterpret_cast<Bytef*>(plain.data() + old);
        z.avail_out = static_cast<uInt>(chunk);
        rc = inflate(&z, Z_NO_FLUSH);
        plain.resize(old + chunk - z.avail_out);
        if (rc == Z_STREAM_END)
            continue;
        if (rc == Z_BUF_ERROR && z.avail_in == 0) {
            reason = "the packed data ends early (the file is truncated)";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            reason = std::string("the packed data is damaged (") + (z.msg ? z.msg : "inflate failed") + ")";
            break;
        }
    }
    const bool done = rc == Z_STREAM_END && plain.size() <= limit;
    const size_t rest = z.avail_in;
    inflateEnd(&z);
    if (done && rest != 0) {
        reason = "there are " + std::to_string(rest) + " bytes after the end of the packed data";
    } else if (done) {
        return true;
    }
    if (rc == Z_STREAM_END && plain.size() > limit)
        reason = "the packed data unpacks to more than the " + std::to_string(limit) + " bytes its model can hold";
    plain.clear();
    plain.shrink_to_fit();
    return false;
}

bool CompressFile(const std::string& source, const std::string& destination)
{
    try {
        std::string plain, error;
        if (!ReadWholeFile(source, kMaxScanTextBytes, plain, error))
            return false;
        const std::string packed = PackBytes(plain);
        plain = std::string();
        return WriteFileAtomically(destination, packed, error);
    } catch (const std::exception&) {
        return false;
    }
}

bool DecompressFile(const std::string& source, const std::string& destination)
{
    try {
        std::string packed, plain, error;
        if (!ReadWholeFile(source, kMaxScanTextBytes, packed, error))
            return false;
        if (!UnpackBytes(packed, kMaxScanTextBytes, plain, error))
            return false;
        return WriteFileAtomically(destination, plain, error);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace orvan
