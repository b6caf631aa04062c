#include "export/ExportNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/NumberText.h"

namespace orvan {

char* WriteGeneral(char* dst, double value, int significant_digits, int min_exponent_digits)
{
    if (!std::isfinite(value)) {
        const char* text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
        const size_t n = std::strlen(text);
        std::memcpy(dst, text, n);
        return dst + n;
    }
    if (value == 0.0) {
        *dst++ = '0';
        return dst;
    }
    // Correctly rounded digits and the exponent of the first one.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                   significant_digits - 1);
    char digits[32];
    int count = 0;
    const char* p = buf;
    digits[count++] = *p++;
    if (*p == '.') {
        ++p;
        while (p < res.ptr && *p != 'e')
            digits[count++] = *p++;
    }
    ++p; // 'e'
    int exponent = 0;
    std::from_chars(*p == '+' ? p + 1 : p, res.ptr, exponent);
    while (count > 1 && digits[count - 1] == '0')
        --count;

    if (value < 0)
        *dst++ = '-';
    if (exponent >= -5 && exponent < significant_digits) {
        if (exponent < 0) {
            *dst++ = '0';
            *dst++ = '.';
            for (int i = -1; i > exponent; --i)
                *dst++ = '0';
            std::memcpy(dst, digits, static_cast<size_t>(count));
            return dst + count;
        }
        const int integer_digits = exponent + 1;
        for (int i = 0; i < integer_digits; ++i)
            *dst++ = i < count ? digits[i] : '0';
        if (count > integer_digits) {
            *dst++ = '.';
            std::memcpy(dst, digits + integer_digits, static_cast<size_t>(count - integer_digits));
            dst += count - integer_digits;
        }
        return dst;
    }
    *dst++ = digits[0];
    if (count > 1) {
        *dst++ = '.';
        std::memcpy(dst, digits + 1, static_cast<size_t>(count - 1));
        dst += count - 1;
    }
    *dst++ = 'E';
    *dst++ = exponent < 0 ? '-' : '+';
    const int e = exponent < 0 ? -exponent : exponent;
    int length = e >= 100 ? 3 : (e >= 10 ? 2 : 1);
    for (; length < min_exponent_digits; ++length)
        *dst++ = '0';
    return std::to_chars(dst, dst + 8, e).ptr;
}

std::string Colour15(double value)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteColour15(buf, value));
}

std::string Unit4(double value)
{
    char buf[kNumberTextMax];
    return std::string(buf, WriteUnit4(buf, value));
}

} // namespace orvan
