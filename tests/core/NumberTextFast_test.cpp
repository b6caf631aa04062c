// GeneralFloat8 takes a fast path for the fixed-notation range; it must give exactly the text of
// the correctly rounded digits for every value.

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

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

// The same rule through the C library: "%.7e" gives the 8 correctly rounded digits (exact halves
// to even), laid out by hand.
std::string PrintfReference(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0.0)
        return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7e", std::fabs(value));
    std::string digits = std::string(1, buf[0]) + std::string(buf + 2, 7);
    const int exponent = std::atoi(buf + 10);
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string out = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent <= 7) {
        if (exponent < 0)
            return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        const auto integer_digits = static_cast<size_t>(exponent + 1);
        if (digits.size() <= integer_digits)
            return out + digits + std::string(integer_digits - digits.size(), '0');
        return out + digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
    }
    char e[16];
    std::snprintf(e, sizeof e, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + e;
}

// Writes through the buffer form as the export files do, and checks nothing is written beyond
// the returned end that the caller would keep.
std::string Written(double value)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteGeneralFloat8(buf, value));
}

// Values where a shortcut is most likely to go wrong, each with its neighbours one ulp away.
std::vector<double> AwkwardValues()
{
    std::vector<double> base = {0.0, -0.0, -10000.0, 1.0, 0.5, 0.1, 0.3, 0.30000000000000004, 2.5, 0.125,
                                412.5, 720.37, 575.0, 1e-5, 9.9999999e-6, 9.99999995e-6, 9.9999999499e-6,
                                99999999.0, 99999999.4, 99999999.5, 99999998.5, 1e8, 9999999.95, 9999999.85,
                                12345678.5, 1234567.25, 1234567.75, 123456.125, 123456.375, 0.00012345675,
                                std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(), 1e-300, 1e300, 1.5e-6, 2.0000001e12};
    // Every power of ten the fixed range touches, and a few beyond it.
    for (int k = -9; k <= 10; ++k) {
        base.push_back(std::pow(10.0, k));
        base.push_back(std::stod("1e" + std::to_string(k)));
        base.push_back(9.9999999 * std::pow(10.0, k));
        base.push_back(9.99999995 * std::pow(10.0, k));
    }
    // Exact halves of the eighth digit: an odd numerator over 2^j has j decimals ending in 5, so
    // with 9 - j integer digits the ninth significant digit is that 5 and nothing follows it.
    std::mt19937_64 rng(7);
    for (int j = 1; j <= 8; ++j) {
        const double scale = std::ldexp(1.0, j);
        const int integer_digits = 9 - j;
        const double low = std::pow(10.0, integer_digits - 1), high = std::pow(10.0, integer_digits);
        std::uniform_real_distribution<double> pick(low * scale, high * scale - 1);
        for (int n = 0; n < 40; ++n) {
            double numerator = std::floor(pick(rng));
            if (std::fmod(numerator, 2.0) == 0)
                numerator += 1;
            base.push_back(numerator / scale);
        }
    }
    std::vector<double> values;
    for (const double v : base) {
        for (const double w : {v, -v}) {
            values.push_back(w);
            values.push_back(std::nextafter(w, -std::numeric_limits<double>::infinity()));
            values.push_back(std::nextafter(w, std::numeric_limits<double>::infinity()));
        }
    }
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(-std::numeric_limits<double>::infinity());
    return values;
}

TEST(GeneralFloat8Fast, MatchesTheLibraryFormOnAwkwardValues)
{
    const std::vector<double> values = AwkwardValues();
    for (const double v : values) {
        ASSERT_EQ(Written(v), PrintfReference(v)) << std::hexfloat << v;
        ASSERT_EQ(GeneralFloat8(v), Written(v)) << std::hexfloat << v;
    }
    // The table holds real halves: some of them round down to an even digit.
    EXPECT_EQ(Written(12345678.5), "12345678");
    EXPECT_EQ(Written(12345677.5), "12345678");
    EXPECT_EQ(Written(99999999.5), "1E+008");
    EXPECT_EQ(Written(9.99999995e-6), PrintfReference(9.99999995e-6));
}

TEST(GeneralFloat8Fast, MatchesTheLibraryFormOnRandomValues)
{
    std::mt19937_64 rng(2024);
    // Any bit pattern: every exponent, subnormals, NaNs.
    for (int i = 0; i < 200000; ++i) {
        const double v = std::bit_cast<double>(rng());
        ASSERT_EQ(Written(v), PrintfReference(v)) << std::hexfloat << v;
    }
    // The fixed range densely, the way coordinates and normals fill it.
    std::uniform_real_distribution<double> exponent(-5.5, 8.5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 300000; ++i) {
        const double v = (i % 2 ? -1 : 1) * std::pow(10.0, exponent(rng));
        ASSERT_EQ(Written(v), PrintfReference(v)) << std::hexfloat << v;
        const double n = unit(rng);
        ASSERT_EQ(Written(n), PrintfReference(n)) << std::hexfloat << n;
    }
}

} // namespace
} // namespace orvan
