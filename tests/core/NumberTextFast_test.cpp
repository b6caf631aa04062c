// GeneralFloat8 takes a fast path for the fixed-notation range; it must give exactly the text of
// the correctly rounded digits for every value.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

#include "core/NumberText.h"

namespace orvan {
namespace {

// The text by the definition: 8 correctly rounded significant digits, shortest form.
std::string Reference(double value)
{
    if (value == 0.0)
        return "0";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 7);
    std::string digits;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    const int exponent = std::stoi(std::string(p + 1, static_cast<const char*>(res.ptr)));
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    std::string out = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < 8) {
        if (exponent < 0)
            return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        std::string integer = digits.substr(0, std::min(digits.size(), static_cast<size_t>(exponent + 1)));
        integer.resize(static_cast<size_t>(exponent + 1), '0');
        out += integer;
        if (digits.size() > static_cast<size_t>(exponent + 1))
            out += "." + digits.substr(static_cast<size_t>(exponent + 1));
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1)
        out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + e;
}

TEST(GeneralFloat8Fast, MatchesTheCorrectlyRoundedTextEverywhere)
{
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-72, 72);
    for (int i = 0; i < 400000; ++i) {
        const double v = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
        ASSERT_EQ(GeneralFloat8(v), Reference(v)) << v;
    }
    // Values near rounding ties and decade edges.
    const double edges[] = {99999999.5, 99999999.4, 9999999.95, 0.000099999999, 0.00001, 0.0000099999999,
                            1.00000005, 1.000000049999, 12.345678500000001, 0.125, 2.5, 123.456785,
                            412.51234567, 1e7, 1e8, 99999999.0, 0.30000000000000004, 1.5e-6};
    for (const double v : edges) {
        EXPECT_EQ(GeneralFloat8(v), Reference(v)) << v;
        EXPECT_EQ(GeneralFloat8(-v), Reference(-v)) << v;
        EXPECT_EQ(GeneralFloat8(std::nextafter(v, 0.0)), Reference(std::nextafter(v, 0.0))) << v;
        EXPECT_EQ(GeneralFloat8(std::nextafter(v, 1e300)), Reference(std::nextafter(v, 1e300))) << v;
    }
    // Short decimals, the common case of coordinates.
    for (int i = -200000; i <= 200000; i += 7) {
        const double v = i / 1000.0;
        ASSERT_EQ(GeneralFloat8(v), Reference(v)) << v;
    }
}

} // namespace
} // namespace orvan
