#pragma once
// Whitespace-separated reading of the scanner's text files: numbers are tokens separated by
// blanks, tabs or line ends; CR LF, LF and CR alone all end a line. The text is either whole in
// memory or pulled from a TextSource through a window, so that a large file is parsed without
// holding it all. Every failed read leaves a precise reason (what was expected, on which line)
// in Error().

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

// Gives a text piece by piece.
class TextSource {
public:
    virtual ~TextSource() = default;
    // Copies up to maxBytes of the text to dst and returns how many; 0 at the end of the text.
    virtual size_t Read(char* dst, size_t maxBytes) = 0;
    // Size of the whole text as far as known beforehand.
    virtual uint64_t Size() const = 0;
    // Why reading stopped early (the text then ends where it stopped); empty while all is well.
    virtual std::string Error() const = 0;
};

class TextTokenReader {
public:
    explicit TextTokenReader(std::string_view text) : text_(text) {}
    // windowBytes (at least 64) bounds the memory held; tokens and RestOfLine lines are cut at a
    // sixteenth of it.
    explicit TextTokenReader(TextSource& source, size_t windowBytes = kDefaultWindowBytes);

    bool ReadInt(int32_t& value, const char* what = "integer");
    bool ReadReal(double& value, const char* what = "number");
    // Skips the rest of the current line and its line end. False when the text had ended
    // already, so that a loop over lines ends with the text.
    bool NextLine();
    // The rest of the current line without its line end; moves past the line end. The view is
    // valid until the next read. From a source, a line longer than a sixteenth of the window is cut
    // there (the rest of it is skipped).
    std::string_view RestOfLine();
    // Skips blanks and line ends; true when nothing but them is left.
    bool AtEnd();

    // 1-based line of the read position.
    int64_t Line() const { return line_; }
    // Bytes read so far, and the size of the whole text.
    uint64_t Offset() const { return consumed_ + pos_; }
    uint64_t TotalBytes() const;
    const std::string& Error() const { return error_; }
    // The source's reason when reading it failed, else empty.
    std::string SourceError() const { return source_ != nullptr ? source_->Error() : std::string(); }

    static constexpr size_t kDefaultWindowBytes = size_t{1} << 20;

private:
    void SkipBlanks();
    // The next token; cut_ tells whether it was longer than longest_ (and cut there).
    std::string_view NextToken();
    // Moves past the line end at the read position (CR LF, LF or CR).
    void PassLineEnd();
    bool Fail(const char* what, std::string_view token);
    // From a source: makes at least longest_ bytes past the read position available, or
    // all that is left. Moves the unread rest to the front of the window.
    void Fill();
    bool MoreInSource() const { return source_ != nullptr && !sourceDone_; }

    std::string_view text_;
    size_t pos_ = 0;
    int64_t line_ = 1;
    std::string error_;

    TextSource* source_ = nullptr;
    std::string window_;
    size_t longest_ = 0;    // longest token read from a source
    uint64_t consumed_ = 0; // bytes of the source before the window
    bool sourceDone_ = false;
    bool cut_ = false;
    std::string lineCopy_;
};

} // namespace orvan
