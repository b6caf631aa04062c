#pragma once
// Number texts of the export files beyond GeneralFloat8: the general form with another number of
// significant digits and another minimum exponent length.
//
//  Colour15  at most 15 significant digits, exponent without padding: 0.8, 1, 0.501960784313725.
//  Unit4     at most 4 significant digits, exponent of at least 2 digits: 0.1235, 1.5E-06.
// Both follow the GeneralFloat8 rules otherwise: shortest text, fixed notation for 0 and when the
// integer part fits the digits and the magnitude is at least 0.00001, scientific elsewhere.

#include <string>

namespace orvan {

// Writes at dst (kNumberTextMax bytes) and returns one past the last character.
char* WriteGeneral(char* dst, double value, int significant_digits, int min_exponent_digits);

inline char* WriteColour15(char* dst, double value) { return WriteGeneral(dst, value, 15, 1); }
inline char* WriteUnit4(char* dst, double value) { return WriteGeneral(dst, value, 4, 2); }

std::string Colour15(double value);
std::string Unit4(double value);

} // namespace orvan
