#include "core/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>

namespace orvan {
namespace {

TEST(E23, WritesFixedWidthScientific)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {25.0, " 2.50000000000000E+0001"},
        {0.0, " 0.00000000000000E+0000"},
        {30.0, " 3.00000000000000E+0001"},
        {-1.5, "-1.50000000000000E+0000"},
        {0.001234, " 1.23400000000000E-0003"},
        {-10000.0, "-1.00000000000000E+0004"},
        {1e300, " 1.00000000000000E+0300"},
        {9.999999999999999e5, " 1.00000000000000E+0006"}, // rounds up into the next decade
        {1.0 / 3.0, " 3.33333333333333E-0001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(E23(c.value), c.text) << c.value;
        EXPECT_EQ(E23(c.value).size(), 23u);
    }
}

TEST(GeneralFloat8, WritesShortestTextWithEightDigits)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {12.0, "12"},
        {7.25, "7.25"},
        {-3.5, "-3.5"},
        {1.5e-6, "1.5E-006"},
        {2.0000001e12, "2.0000001E+012"},
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {0.00001, "0.00001"},
        {0.000009, "9E-006"},
        {99999999.0, "99999999"},
        {100000000.0, "1E+008"},
        {99999999.6, "1E+008"},
        {123.456789012, "123.45679"},
        {-10000.0, "-10000"},
        {0.1, "0.1"},
        {1e-100, "1E-100"},
        {1.23456789e-300, "1.2345679E-300"},
        {0.5, "0.5"},
        {12345678.9, "12345679"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GeneralFloat8(c.value), c.text) << c.value;
}

TEST(NumberText, ReadsBackWhatItWrites)
{
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int i = 0; i < 2000; ++i) {
        const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
        double e23 = 0, g8 = 0;
        ASSERT_TRUE(ParseReal(E23(v).substr(E23(v)[0] == ' ' ? 1 : 0), e23));
        ASSERT_TRUE(ParseReal(GeneralFloat8(v), g8));
        EXPECT_NEAR(e23, v, std::fabs(v) * 1e-14);
        EXPECT_NEAR(g8, v, std::fabs(v) * 1e-7);
        // The G8 text is stable: writing what was read gives the same text.
        EXPECT_EQ(GeneralFloat8(g8), GeneralFloat8(v));
    }
}

TEST(NumberText, NonFiniteValuesRoundTrip)
{
    double v = 0;
    EXPECT_EQ(GeneralFloat8(std::numeric_limits<double>::infinity()), "INF");
    EXPECT_EQ(GeneralFloat8(-std::numeric_limits<double>::infinity()), "-INF");
    EXPECT_EQ(E23(std::nan("")), "NAN");
    ASSERT_TRUE(ParseReal("-INF", v));
    EXPECT_TRUE(std::isinf(v) && v < 0);
    ASSERT_TRUE(ParseReal("NAN", v));
    EXPECT_TRUE(std::isnan(v));
}

TEST(NumberText, RejectsMalformedTokens)
{
    double real = 0;
    int32_t integer = 0;
    for (const char* bad : {"", "1,5", "abc", "1.5x", "--1", "1e", "."})
        EXPECT_FALSE(ParseReal(bad, real)) << bad;
    for (const char* bad : {"", "1.5", "x", "2147483648", "-2147483649", "12a"})
        EXPECT_FALSE(ParseInt(bad, integer)) << bad;
    EXPECT_TRUE(ParseInt("-10000", integer));
    EXPECT_EQ(integer, -10000);
    EXPECT_TRUE(ParseReal("2.50000000000000E+0001", real));
    EXPECT_EQ(real, 25.0);
}

} // namespace
} // namespace orvan

namespace orvan {
namespace {

// GeneralFloat8 in fixed notation from the correctly rounded eight significant digits.
std::string ReferenceFixedG8(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 7);
    const std::string sci(buf, res.ptr);
    std::string digits = sci.substr(0, 1) + sci.substr(2, 7);
    const int exponent = std::stoi(sci.substr(sci.find('e') + 1));
    if (exponent < 0 || exponent > 7)
        return {}; // outside the fixed range of this test
    std::string out = v < 0 ? "-" : "";
    out += digits.substr(0, static_cast<size_t>(exponent + 1));
    std::string fraction = digits.substr(static_cast<size_t>(exponent + 1));
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty())
        out += "." + fraction;
    return out;
}

TEST(GeneralFloat8, FastPathMatchesCorrectRounding)
{
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> exponent(0.0, 7.99);
    std::uniform_int_distribution<int> digits(10000000, 99999999);
    for (int i = 0; i < 200000; ++i) {
        double v = std::pow(10.0, exponent(rng)) * (i % 2 ? -1 : 1);
        if (i % 3 == 0) // values at and next to eight-digit halves
            v = (digits(rng) + 0.5) / 1e7 * std::pow(10.0, i % 8);
        if (i % 5 == 0)
            v = std::nextafter(v, 0.0);
        const std::string ref = ReferenceFixedG8(v);
        if (ref.empty())
            continue;
        ASSERT_EQ(GeneralFloat8(v), ref) << std::hexfloat << v;
    }
}

} // namespace
} // namespace orvan
