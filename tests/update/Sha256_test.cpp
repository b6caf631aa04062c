#include "update/Sha256.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace orvan::update {
namespace {

// The examples of FIPS 180-4 (and its companion example document).
TEST(Sha256, StandardVectors)
{
    EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(
        Sha256Hex("abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopq"
                  "rlmnopqrsmnopqrstnopqrstu"),
        "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1");
    EXPECT_EQ(Sha256Hex(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Feeding a message in pieces of any size gives the digest of the whole, around the block and
// padding boundaries (55, 56, 63, 64, 65 bytes) too.
TEST(Sha256, PiecesGiveTheDigestOfTheWhole)
{
    std::string message;
    for (int i = 0; i < 300; ++i)
        message.push_back(static_cast<char>(i * 7 + 3));
    for (const size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 128u, 300u}) {
        const std::string whole = Sha256Hex(message.substr(0, length));
        for (const size_t piece : {1u, 3u, 63u, 64u, 100u}) {
            Sha256 sha;
            for (size_t at = 0; at < length; at += piece)
                sha.Update(message.data() + at, std::min(piece, length - at));
            EXPECT_EQ(DigestHex(sha.Finish()), whole) << "length " << length << " piece " << piece;
        }
    }
}

TEST(Sha256, FileDigest)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("orvan_sha256_" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(200000, 'x') << "abc";
    }
    EXPECT_EQ(Sha256FileHex(path.string()), Sha256Hex(std::string(200000, 'x') + "abc"));
    std::filesystem::remove(path);
    EXPECT_EQ(Sha256FileHex(path.string()), "");
}

TEST(Sha256, DigestMatchesOnlyTheWholeHexDigest)
{
    const std::string digest = Sha256Hex("abc");
    EXPECT_TRUE(DigestMatches(digest, digest));
    EXPECT_TRUE(
        DigestMatches("  BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD\t", digest));
    EXPECT_FALSE(DigestMatches("", digest));
    EXPECT_FALSE(DigestMatches(digest.substr(0, 63), digest));
    EXPECT_FALSE(DigestMatches(digest + "0", digest));
    EXPECT_FALSE(DigestMatches(Sha256Hex("abd"), digest));
    std::string not_hex = digest;
    not_hex[10] = 'g';
    EXPECT_FALSE(DigestMatches(not_hex, not_hex));
    EXPECT_FALSE(DigestMatches("", ""));
}

} // namespace
} // namespace orvan::update
