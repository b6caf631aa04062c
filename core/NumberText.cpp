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

char* WriteGeneralFloat8(char* dst, double value)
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
    Decimal d = ToDecimal(std::fabs(value), precision);
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    if (value < 0)
        *dst++ = '-';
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
