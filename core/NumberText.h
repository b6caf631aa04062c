#pragma once
// The number texts shared by every file the scanner writes. Locale-independent: the decimal
// separator is always ".".
//
//  E23            fixed-width scientific: sign position (blank or "-"), one digit, ".", 14 digits,
//                 "E", exponent sign, 4 exponent digits.  25 -> " 2.50000000000000E+0001".
//  GeneralFloat8  shortest text with at most 8 significant digits; fixed notation for 0 and for
//                 1E-5 <= |v| < 1E8, otherwise mantissa "E" sign and at least 3 exponent digits.
//                 12 -> "12", 7.25 -> "7.25", 1.5e-6 -> "1.5E-006", 2.0000001e12 -> "2.0000001E+012".

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orvan {

// Longest text any writer below produces, plus room to spare.
inline constexpr int kNumberTextMax = 32;

// Each writes at dst (which must have kNumberTextMax bytes) and returns one past the last char.
char* WriteE23(char* dst, double value);
inline char* WriteGeneralFloat8(char* dst, double value);
char* WriteInt(char* dst, int64_t value);
// The general form with `precision` significant digits (1..17): fixed notation for 0 and for
// 1E-5 <= |v| < 10^precision, otherwise scientific with at least `exponentDigits` digits.
// WriteGeneralFloat8 is WriteGeneralFloat(dst, value, 8, 3).
char* WriteGeneralFloat(char* dst, double value, int precision, int exponentDigits);
std::string GeneralFloat(double value, int precision, int exponentDigits);

void AppendE23(std::string& out, double value);
void AppendGeneralFloat8(std::string& out, double value);
void AppendInt(std::string& out, int64_t value);

std::string E23(double value);
std::string GeneralFloat8(double value);

// Readers of a whole token (no blanks). Both accept any decimal real text, E23 and GeneralFloat8
// included, and "NAN" / "INF" / "-INF". They return false for anything else.
bool ParseReal(std::string_view token, double& value);
bool ParseInt(std::string_view token, int32_t& value);

namespace number_text_detail {

// 10^k for k = 0..12, all exact; 10^k for k = -5..8 as the nearest doubles.
inline constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
inline constexpr double kFixedPowersOfTen[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// The texts "0000" .. "9999", the first digit in the lowest byte.
inline constexpr auto kFourDigitTexts = [] {
    std::array<uint32_t, 10000> texts{};
    for (uint32_t i = 0; i < 10000; ++i)
        texts[i] = ('0' + i / 1000) | ('0' + i / 100 % 10) << 8 | ('0' + i / 10 % 10) << 16 | ('0' + i % 10) << 24;
    return texts;
}();

// Every case the fast path below leaves: zero, non-finite values, scientific notation and values
// whose eighth digit cannot be rounded safely with one multiplication.
char* WriteGeneralFloat8Exact(char* dst, double value);

} // namespace number_text_detail

// The fixed-notation range by one multiplication by an exact power of ten: the product is within
// half an ulp (< 1E-8) of the true scaled value, so only a fraction within 1E-6 of one half (or a
// result in the neighbouring decade) is left to the exact path. Any rounding mode other than to
// nearest only sends more values there. Writes at most 15 characters but may touch up to 18
// bytes at dst.
inline char* WriteGeneralFloat8(char* dst, double value)
{
    static_assert(std::endian::native == std::endian::little);
    using namespace number_text_detail;
    // Data-dependent choices below are arithmetic, not branches: signs and roundings of real
    // data are random and a mispredicted branch costs more than the whole computation.
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1e-5 && magnitude < 1e8))
        return WriteGeneralFloat8Exact(dst, value);
    // floor(log10(magnitude)): from the binary exponent, corrected by one comparison.
    const int e2 = static_cast<int>(std::bit_cast<uint64_t>(magnitude) >> 52) - 1023;
    int e = (e2 * 1233) >> 12;
    e += magnitude >= kFixedPowersOfTen[e + 6] ? 1 : 0;
    const double scaled = magnitude * kExactPowersOfTen[7 - e];
    // Adding and taking away 2^52 rounds to an integer in the floating-point unit.
    const double rounded = (scaled + 0x1p52) - 0x1p52;
    const auto r = static_cast<uint32_t>(static_cast<int64_t>(rounded));
    const bool near_half = std::fabs(scaled - rounded) > 0.499999;
    const bool other_decade = r - 10000000u >= 90000000u;
    if (near_half | other_decade)
        return WriteGeneralFloat8Exact(dst, value);

    const uint32_t high = r / 10000u;
    const uint64_t text = kFourDigitTexts[high] | uint64_t{kFourDigitTexts[r - 10000u * high]} << 32;
    // Trailing zero digits are the zero bytes at the top of the digit values.
    const int count = 8 - (std::countl_zero(text - 0x3030303030303030ull) >> 3);
    *dst = '-';
    dst += std::signbit(value) ? 1 : 0;
    if (e < 0) {
        std::memcpy(dst, "0.000000", 8);
        dst += 1 - e;
        std::memcpy(dst, &text, 8);
        return dst + count;
    }
    const int integer_digits = e + 1;
    std::memcpy(dst, &text, 8);
    if (count <= integer_digits)
        return dst + integer_digits;
    dst[integer_digits] = '.';
    const uint64_t fraction_text = text >> (8 * integer_digits); // integer_digits < count <= 8
    std::memcpy(dst + integer_digits + 1, &fraction_text, 8);
    return dst + count + 1;
}

} // namespace orvan
