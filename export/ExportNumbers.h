#pragma once
// Number texts of the export files beyond GeneralFloat8: the general form with another number of
// significant digits and another minimum exponent length.
//
//  Colour15  at most 15 significant digits, exponent without padding: 0.8, 1, 0.501960784313725.
//  Unit4     at most 4 significant digits, exponent of at least 2 digits: 0.1235, 1.5E-06.
// Both follow the GeneralFloat8 rules otherwise: shortest text, fixed notation for 0 and when the
// integer part fits the digits and the magnitude is at least 0.00001, scientific elsewhere.

#include <cstdint>
#include <string>

#include "core/NumberText.h"

namespace orvan {

// Write at dst (kNumberTextMax bytes) and return one past the last character.
inline char* WriteColour15(char* dst, double value) { return WriteGeneralFloat(dst, value, 15, 1); }
inline char* WriteUnit4(char* dst, double value) { return WriteGeneralFloat(dst, value, 4, 2); }

// Writes value (< 100,000,000) in plain decimal; returns one past the last digit.
inline char* WriteSmallUnsigned(char* dst, uint32_t value)
{
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    const int digits = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : value < 10000 ? 4 : value < 100000 ? 5
                       : value < 1000000 ? 6 : value < 10000000 ? 7 : 8;
    char* p = dst + digits;
    while (value >= 100) {
        const uint32_t pair = value % 100;
        value /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (value >= 10) {
        p[-2] = kPairs[2 * value];
        p[-1] = kPairs[2 * value + 1];
    } else {
        p[-1] = static_cast<char>('0' + value);
    }
    return dst + digits;
}

std::string Colour15(double value);
std::string Unit4(double value);

} // namespace orvan
