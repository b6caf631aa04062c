#pragma once
// Whitespace-separated reading of the scanner's text files from memory: numbers are tokens
// separated by blanks, tabs or line ends; CR LF, LF and CR alone all end a line.
// Every failed read leaves a precise reason (what was expected, on which line) in Error().

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

class TextTokenReader {
public:
    explicit TextTokenReader(std::string_view text) : text_(text) {}

    bool ReadInt(int32_t& value, const char* what = "integer");
    bool ReadReal(double& value, const char* what = "number");
    // Skips the rest of the current line and its line end.
    void NextLine();
    // The rest of the current line without its line end; moves past the line end.
    std::string_view RestOfLine();
    // Skips blanks and line ends; true when nothing but them is left.
    bool AtEnd();

    // 1-based line of the read position.
    int64_t Line() const { return line_; }
    size_t Offset() const { return pos_; }
    const std::string& Error() const { return error_; }

private:
    void SkipBlanks();
    std::string_view NextToken();
    bool Fail(const char* what, std::string_view token);

    std::string_view text_;
    size_t pos_ = 0;
    int64_t line_ = 1;
    std::string error_;
};

} // namespace orvan
