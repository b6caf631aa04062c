#include "core/NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <cstring>

namespace orvan {
namespace {

char* WriteNonFinite(char* dst, double value)
{
    const char* text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    const size_t n = std::strlen(text);
    std::memcpy(dst, text, n);
    return dst + n;
}

// Splits |value| into up to `digits` significant decimal digits (trailing zeros kept) and the
// decimal exponent of the first digit, correctly rounded.
struct Decimal {
    char digits[24];
    int count;
    int exponent;
};

Decimal ToDecimal(double magnitude, int significant)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                             significant - 1);
    Decimal d{};
    const char* p = buf;
    d.digits[d.count++] = *p++;
    if (p < res.ptr && *p == '.') {
        ++p;
        while (p < res.ptr && *p != 'e')
            d.digits[d.count++] = *p++;
    }
    ++p; // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
    d.exponent = exponent;
    return d;
}

} // namespace

char* WriteE23(char* dst, double value)
{
    if (!std::isfinite(value))
        return WriteNonFinite(dst, value);
    const Decimal d = ToDecimal(std::fabs(value), 15);
    *dst++ = std::signbit(value) && value != 0.0 ? '-' : ' ';
    *dst++ = d.digits[0];
    *dst++ = '.';
    std::memcpy(dst, d.digits + 1, 14);
    dst += 14;
    *dst++ = 'E';
    const int exponent = d.digits[0] == '0' ? 0 : d.exponent;
    *dst++ = exponent < 0 ? '-' : '+';
    int e = exponent < 0 ? -exponent : exponent;
    for (int div = 1000; div > 0; div /= 10) {
        *dst++ = static_cast<char>('0' + (e / div) % 10);
    }
    return dst;
}

namespace {

// "00" .. "99".
constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// Powers of ten 10^k, k = kPowMin .. kPowMax, each the correctly rounded double.
constexpr int kPowMin = -70;
constexpr int kPowMax = 70;
const std::array<double, kPowMax - kPowMin + 1>& PowersOfTen()
{
    static const auto table = [] {
        std::array<double, kPowMax - kPowMin + 1> powers{};
        for (int k = kPowMin; k <= kPowMax; ++k) {
            char text[8];
            const int n = std::snprintf(text, sizeof text, "1e%d", k);
            std::from_chars(text, text + n, powers[static_cast<size_t>(k - kPowMin)]);
        }
        return powers;
    }();
    return table;
}

// The 8 significant digits of |value| and the exponent of the first, by one multiplication,
// when that is certainly the correctly rounded result; false leaves the case to ToDecimal.
bool FastDecimal8(double magnitude, Decimal& d)
{
    if (!(magnitude >= 1e-60 && magnitude < 1e60))
        return false;
    const auto& powers = PowersOfTen();
    auto pow10 = [&powers](int k) { return powers[static_cast<size_t>(k - kPowMin)]; };
    // The decimal exponent from the binary one (floor of e2 * log10(2)), then corrected by one.
    const int e2 = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    const double estimate = e2 * 0.30102999566398120;
    int e = static_cast<int>(estimate);
    if (estimate < e)
        --e;
    if (magnitude < pow10(e))
        --e;
    else if (magnitude >= pow10(e + 1))
        ++e;
    // The product lies within about one ulp (< 3E-8) of the true value: only a fraction that
    // close to one half could round the other way.
    const double scaled = magnitude * pow10(7 - e);
    const auto whole = static_cast<uint64_t>(scaled); // positive: truncation is the floor
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    const uint64_t r64 = whole + (fraction > 0.5 ? 1u : 0u);
    if (r64 < 10000000u || r64 >= 100000000u) // a neighbouring decade: leave it to the exact path
        return false;
    const auto r = static_cast<uint32_t>(r64);
    const uint32_t hi = r / 10000u;
    const uint32_t lo = r % 10000u;
    std::memcpy(d.digits, kDigitPairs + 2 * (hi / 100u), 2);
    std::memcpy(d.digits + 2, kDigitPairs + 2 * (hi % 100u), 2);
    std::memcpy(d.digits + 4, kDigitPairs + 2 * (lo / 100u), 2);
    std::memcpy(d.digits + 6, kDigitPairs + 2 * (lo % 100u), 2);
    d.count = 8;
    d.exponent = e;
    return true;
}

} // namespace

char* number_text_detail::WriteGeneralFloat8Exact(char* dst, double value)
{
    return WriteGeneralFloat(dst, value, 8, 3);
}

char* WriteGeneralFloat(char* dst, double value, int precision, int exponentDigits)
{
    if (!std::isfinite(value))
        return WriteNonFinite(dst, value);
    if (value == 0.0) {
        *dst++ = '0';
        return dst;
    }
    precision = precision < 1 ? 1 : (precision > 17 ? 17 : precision);
    Decimal d;
    const bool fast = precision == 8 && FastDecimal8(std::fabs(value), d);
    if (!fast)
        d = ToDecimal(std::fabs(value), precision);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    if (value < 0)
        *dst++ = '-';
    if (fast && d.exponent >= -5 && d.exponent < 8) {
        // All 8 digits are there: copy them whole and keep as many as needed (dst has room).
        if (d.exponent < 0) {
            std::memcpy(dst, "0.000000", 8);
            dst += 1 - d.exponent;
            std::memcpy(dst, d.digits, 8);
            return dst + d.count;
        }
        const int integer_digits = d.exponent + 1;
        std::memcpy(dst, d.digits, 8);
        dst += integer_digits;
        if (d.count > integer_digits) {
            *dst++ = '.';
            std::memcpy(dst, d.digits + integer_digits, 8);
            dst += d.count - integer_digits;
        }
        return dst;
    }
    if (d.exponent >= -5 && d.exponent < precision) {
        if (d.exponent < 0) {
            *dst++ = '0';
            *dst++ = '.';
            for (int i = -1; i > d.exponent; --i)
                *dst++ = '0';
            std::memcpy(dst, d.digits, static_cast<size_t>(d.count));
            return dst + d.count;
        }
        const int integer_digits = d.exponent + 1;
        for (int i = 0; i < integer_digits; ++i)
            *dst++ = i < d.count ? d.digits[i] : '0';
        if (d.count > integer_digits) {
            *dst++ = '.';
            std::memcpy(dst, d.digits + integer_digits, static_cast<size_t>(d.count - integer_digits));
            dst += d.count - integer_digits;
        }
        return dst;
    }
    *dst++ = d.digits[0];
    if (d.count > 1) {
        *dst++ = '.';
        std::memcpy(dst, d.digits + 1, static_cast<size_t>(d.count - 1));
        dst += d.count - 1;
    }
    *dst++ = 'E';
    *dst++ = d.exponent < 0 ? '-' : '+';
    const int e = d.exponent < 0 ? -d.exponent : d.exponent;
    for (int limit = 10, digits = 1; digits < exponentDigits; limit *= 10, ++digits) {
        if (e < limit)
            *dst++ = '0';
    }
    return std::to_chars(dst, dst + 8, e).ptr;
}

char* WriteInt(char* dst, int64_t value)
{
    return std::to_chars(dst, dst + kNumberTextMax, value).ptr;
}

void AppendE23(std::string& out, double value)
{
    char buf[kNumberTextMax];
    out.append(buf, WriteE23(buf, value));
}

void AppendGeneralFloat8(std::string& out, double value)
{
    char buf[kNumberTextMax];
    out.append(buf, WriteGeneralFloat8(buf, value));
}

void AppendInt(std::string& out, int64_t value)
{
    char buf[kNumberTextMax];
    out.append(buf, WriteInt(buf, value));
}

std::string E23(double value)
{
    std::string s;
    AppendE23(s, value);
    return s;
}

std::string GeneralFloat(double value, int precision, int exponentDigits)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteGeneralFloat(buf, value, precision, exponentDigits));
}

std::string GeneralFloat8(double value)
{
    std::string s;
    AppendGeneralFloat8(s, value);
    return s;
}

bool ParseReal(std::string_view token, double& value)
{
    if (token.empty())
        return false;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+')
        ++first;
    auto res = std::from_chars(first, last, value, std::chars_format::general);
    return res.ec == std::errc() && res.ptr == last;
}

bool ParseInt(std::string_view token, int32_t& value)
{
    if (token.empty())
        return false;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+')
        ++first;
    auto res = std::from_chars(first, last, value);
    return res.ec == std::errc() && res.ptr == last;
}

} // namespace orvan
