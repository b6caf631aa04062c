#include "core/TextTokenReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/NumberText.h"

namespace orvan {
namespace {

TEST(TextTokenReader, ReadsTokensAcrossAnyLineEnd)
{
    for (const char* text : {"1 2\r\n3 x y\r\n4", "1 2\n3 x y\n4", "1 2\r3 x y\r4"}) {
        TextTokenReader r(text);
        int32_t a = 0, b = 0, c = 0, d = 0;
        ASSERT_TRUE(r.ReadInt(a));
        ASSERT_TRUE(r.ReadInt(b));
        r.NextLine();
        ASSERT_TRUE(r.ReadInt(c));
        EXPECT_EQ(r.RestOfLine(), " x y");
        EXPECT_EQ(r.Line(), 3);
        ASSERT_TRUE(r.ReadInt(d));
        EXPECT_EQ(a + b + c + d, 10) << text;
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(TextTokenReader, ExplainsWhatFailedAndWhere)
{
    TextTokenReader r("1\r\n2.5 oops\r\n");
    int32_t i = 0;
    double v = 0;
    ASSERT_TRUE(r.ReadInt(i));
    EXPECT_FALSE(r.ReadInt(i, "frame width"));
    EXPECT_EQ(r.Error(), "line 2: expected frame width, found \"2.5\"");
    EXPECT_FALSE(r.ReadReal(v, "depth"));
    EXPECT_EQ(r.Error(), "line 2: expected depth, found \"oops\"");
    EXPECT_FALSE(r.ReadReal(v, "depth"));
    EXPECT_EQ(r.Error(), "line 3: expected depth, found the end of the file");
}

// Reading from a source through a small window must give exactly what reading the whole text
// gives: every value, line number, offset and error, wherever the window boundaries fall
// (inside tokens, between the CR and LF of a line end, inside long lines).
namespace source_tests {

class PieceSource : public TextSource {
public:
    PieceSource(std::string text, uint32_t seed) : text_(std::move(text)), seed_(seed) {}
    size_t Read(char* dst, size_t maxBytes) override
    {
        seed_ = seed_ * 1664525u + 1013904223u;
        const size_t n = std::min({maxBytes, text_.size() - at_, size_t{1} + (seed_ >> 24) % 97});
        std::copy_n(text_.data() + at_, n, dst);
        at_ += n;
        return n;
    }
    uint64_t Size() const override { return text_.size(); }
    std::string Error() const override { return {}; }

private:
    std::string text_;
    size_t at_ = 0;
    uint32_t seed_;
};

std::string MixedText(uint32_t seed)
{
    const char* ends[] = {"\r\n", "\n", "\r", "\r\n"};
    const char* tokens[] = {"12", "-7", "3.25", "-0.5", "1E+005", "x9", "2147483647", "99999999999", "0.125", "7."};
    std::string text;
    for (int line = 0; line < 400; ++line) {
        seed = seed * 1103515245u + 12345u;
        const int count = 1 + static_cast<int>((seed >> 16) % 6);
        for (int k = 0; k < count; ++k) {
            seed = seed * 1103515245u + 12345u;
            text += tokens[(seed >> 16) % 10];
            text += (seed >> 8) % 5 == 0 ? "\t " : " ";
        }
        if (line % 37 == 0)
            text += std::string(90, 'w'); // a line longer than the smallest window's cut
        text += ends[(seed >> 20) % 4];
    }
    return text;
}

// Reads the whole text with a fixed pattern of calls and records everything observable.
std::string Transcript(TextTokenReader& r)
{
    std::string out;
    for (int step = 0; !r.AtEnd() && step < 100000; ++step) {
        int32_t i = 0;
        double v = 0;
        switch (step % 9) {
        case 0:
        case 3:
            out += r.ReadInt(i) ? "i" + std::to_string(i) : "E" + r.Error();
            break;
        case 7:
            r.NextLine();
            out += "n";
            break;
        case 8:
            out += "l[" + std::string(r.RestOfLine()) + "]";
            break;
        default:
            out += r.ReadReal(v) ? "r" + GeneralFloat(v, 17, 3) : "E" + r.Error();
            break;
        }
        out += "@" + std::to_string(r.Line()) + ":" + std::to_string(r.Offset()) + " ";
    }
    return out;
}

TEST(TextTokenReaderSource, GivesWhatTheWholeTextGivesWhereverTheWindowEnds)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        const std::string text = MixedText(seed);
        TextTokenReader whole(text);
        const std::string expected = Transcript(whole);
        for (size_t window : {2048u, 2111u, 4096u, 65536u}) {
            PieceSource source(text, seed + static_cast<uint32_t>(window));
            TextTokenReader pieces(source, window);
            EXPECT_EQ(Transcript(pieces), expected) << "seed " << seed << ", window " << window;
            EXPECT_EQ(pieces.TotalBytes(), text.size());
        }
    }
}

TEST(TextTokenReaderSource, RefusesATokenLongerThanItCanHoldInsteadOfSplittingIt)
{
    const std::string text = "1 " + std::string(500, '0') + "5 2\r\n";
    PieceSource source(text, 7);
    TextTokenReader r(source, 1024); // tokens up to 64 bytes
    int32_t v = 0;
    double d = 0;
    ASSERT_TRUE(r.ReadInt(v));
    EXPECT_FALSE(r.ReadReal(d, "a depth"));
    EXPECT_EQ(r.Error(), "line 1: expected a depth, found \"000000000000000000000000\"");
}

} // namespace source_tests

TEST(TextTokenReader, PlainDecimalsReadExactlyAsTheGeneralReader)
{
    // The fast form must give the very same double as the general reader, to the last bit.
    std::vector<std::string> texts = {"0", "-0", "0.5", "-12.375", "999999999999999", "0.000000000000001",
                                      "123456789.012345", "1.7976931348623", "100000000000000.0",
                                      "4503599627370497", "0.1", "0.3", "2.675", "-1234.5678"};
    uint64_t seed = 12345;
    for (int k = 0; k < 20000; ++k) {
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        const int digits = 1 + static_cast<int>((seed >> 33) % 15);
        const int point = static_cast<int>((seed >> 40) % static_cast<uint64_t>(digits + 1));
        std::string t = (seed >> 50) % 2 ? "-" : "";
        uint64_t d = seed;
        for (int i = 0; i < digits; ++i) {
            if (i == point && i > 0)
                t += '.';
            t += static_cast<char>('0' + d % 10);
            d /= 10;
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        double expected = 0;
        ASSERT_TRUE(ParseReal(t, expected)) << t;
        const std::string line = t + " \r\n";
        TextTokenReader r(line);
        double v = 1;
        ASSERT_TRUE(r.ReadReal(v)) << t;
        EXPECT_EQ(std::memcmp(&v, &expected, sizeof v), 0) << t;
    }
}

} // namespace
} // namespace orvan
