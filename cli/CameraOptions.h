#pragma once
// The options of the calibrated commands: a board's inner corners "COLUMNSxROWS" and its square
// size in millimetres.

#include <cstdint>
#include <string>

namespace orvan::cli {

struct BoardOption {
    int32_t columns = 0;
    int32_t rows = 0;
};

// "9x6": two whole numbers from 2 to 64; anything else is a UsageError naming the option.
BoardOption ParseBoardOption(const std::string& text, const char* option);
// A size in millimetres above 0 and at most 1000.
double ParseSquareOption(const std::string& text, const char* option);

} // namespace orvan::cli
