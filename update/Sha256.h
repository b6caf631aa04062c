#pragma once
// SHA-256 (FIPS 180-4), for checking a downloaded setup program against its published digest.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvan::update {

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void Update(const void* data, size_t size);
    // Ends the message and returns its digest; the object starts over afterwards.
    Digest Finish();

private:
    void Reset();
    void Compress(const uint8_t* block);

    std::array<uint32_t, 8> state_{};
    std::array<uint8_t, 64> block_{};
    size_t block_used_ = 0;
    uint64_t total_bytes_ = 0;
};

// Lower-case hex of a digest (64 characters).
std::string DigestHex(const Sha256::Digest& digest);
std::string Sha256Hex(std::string_view data);

// The digest of a whole file as lower-case hex; "" when the file cannot be read.
std::string Sha256FileHex(const std::string& path);

// True when text is 64 hex digits (either case, blanks around allowed) equal to digest_hex.
bool DigestMatches(std::string_view text, const std::string& digest_hex);

} // namespace orvan::update
