#include "core/NumberText.h"

#include <charconv>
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

// The common case of GeneralFloat8 without the general conversion: 1 <= |value| < 1E8. The
// value is scaled to eight integer digits with one exactly rounded multiplication (the power of
// ten is exact), so rounding that integer is the correct rounding unless the scaled value lies
// within 1E-6 of a half, where the error of the multiplication (at most 2^-27) could decide;
// those values, and a rounding up to 1E8, take the general path (returns nullptr).
static char* WriteGeneralFloat8Fast(char* dst, double value)
{
    static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 1.0 && magnitude < 1e8))
        return nullptr;
    int e = 7;
    while (magnitude < kPow10[e])
        --e;
    const double scaled = magnitude * kPow10[7 - e];
    const double fraction = scaled - std::floor(scaled);
    if (std::fabs(fraction - 0.5) < 1e-6)
        return nullptr;
    const double rounded = std::nearbyint(scaled);
    if (rounded >= 1e8)
        return nullptr;
    uint32_t digits = static_cast<uint32_t>(rounded);
    char text[8];
    for (int i = 7; i >= 0; --i) {
        text[i] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    int count = 8;
    while (count > e + 1 && text[count - 1] == '0')
        --count;
    if (value < 0)
        *dst++ = '-';
    std::memcpy(dst, text, static_cast<size_t>(e + 1));
    dst += e + 1;
    if (count > e + 1) {
        *dst++ = '.';
        std::memcpy(dst, text + e + 1, static_cast<size_t>(count - e - 1));
        dst += count - e - 1;
    }
    return dst;
}

char* WriteGeneralFloat8(char* dst, double value)
{
    if (!std::isfinite(value))
        return WriteNonFinite(dst, value);
    if (value == 0.0) {
        *dst++ = '0';
        return dst;
    }
    if (char* end = WriteGeneralFloat8Fast(dst, value))
        return end;
    Decimal d = ToDecimal(std::fabs(value), 8);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    if (value < 0)
        *dst++ = '-';
    if (d.exponent >= -5 && d.exponent < 8) {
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
    if (e < 100) {
        *dst++ = '0';
        if (e < 10)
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
