#pragma once
// The number texts shared by every file the scanner writes. Locale-independent: the decimal
// separator is always ".".
//
//  E23            fixed-width scientific: sign position (blank or "-"), one digit, ".", 14 digits,
//                 "E", exponent sign, 4 exponent digits.  25 -> " 2.50000000000000E+0001".
//  GeneralFloat8  shortest text with at most 8 significant digits; fixed notation for 0 and for
//                 1E-5 <= |v| < 1E8, otherwise mantissa "E" sign and at least 3 exponent digits.
//                 12 -> "12", 7.25 -> "7.25", 1.5e-6 -> "1.5E-006", 2.0000001e12 -> "2.0000001E+012".

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

// Longest text any writer below produces, plus room to spare.
inline constexpr int kNumberTextMax = 32;

// Each writes at dst (which must have kNumberTextMax bytes) and returns one past the last char.
char* WriteE23(char* dst, double value);
char* WriteGeneralFloat8(char* dst, double value);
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

} // namespace orvan
