#include "core/TextTokenReader.h"

#include <algorithm>
#include <cstring>

#include "core/NumberText.h"

namespace orvan {
namespace {

bool IsSeparator(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

} // namespace

TextTokenReader::TextTokenReader(TextSource& source, size_t windowBytes) : source_(&source)
{
    window_.resize(std::max<size_t>(windowBytes, 64));
    longest_ = window_.size() / 16;
    Fill();
}

uint64_t TextTokenReader::TotalBytes() const
{
    return source_ != nullptr ? source_->Size() : text_.size();
}

void TextTokenReader::Fill()
{
    if (!MoreInSource() || text_.size() - pos_ >= longest_)
        return;
    const size_t rest = text_.size() - pos_;
    std::memmove(window_.data(), window_.data() + pos_, rest);
    consumed_ += pos_;
    pos_ = 0;
    size_t filled = rest;
    while (filled < window_.size()) {
        const size_t got = source_->Read(window_.data() + filled, window_.size() - filled);
        if (got == 0) {
            sourceDone_ = true;
            break;
        }
        filled += got;
    }
    text_ = std::string_view(window_.data(), filled);
}

void TextTokenReader::SkipBlanks()
{
    for (;;) {
        Fill();
        const size_t n = text_.size();
        // The last byte of a window is left for the next round when more follows: a CR there
        // may be the first half of a CR LF.
        const size_t stop = MoreInSource() ? n - 1 : n;
        while (pos_ < stop) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
            } else if (c == '\r') {
                if (pos_ + 1 >= n || text_[pos_ + 1] != '\n')
                    ++line_;
            } else if (c != ' ' && c != '\t' && c != '\f' && c != '\v') {
                return;
            }
            ++pos_;
        }
        if (!MoreInSource())
            return;
    }
}

std::string_view TextTokenReader::NextToken()
{
    SkipBlanks();
    Fill();
    const size_t start = pos_;
    const size_t limit = source_ != nullptr ? std::min(text_.size(), start + longest_) : text_.size();
    while (pos_ < limit && !IsSeparator(text_[pos_]))
        ++pos_;
    cut_ = pos_ == limit && (pos_ < text_.size() || MoreInSource()) && pos_ > start;
    return text_.substr(start, pos_ - start);
}

bool TextTokenReader::Fail(const char* what, std::string_view token)
{
    error_ = "line " + std::to_string(line_) + ": ";
    if (token.empty()) {
        error_ += "expected ";
        error_ += what;
        error_ += ", found the end of the file";
    } else {
        if (token.size() > 24)
            token = token.substr(0, 24);
        error_ += "expected ";
        error_ += what;
        error_ += ", found \"";
        error_ += token;
        error_ += "\"";
    }
    return false;
}

bool TextTokenReader::ReadInt(int32_t& value, const char* what)
{
    // Short runs of digits followed by a separator, the bulk of the scanner's files, are read
    // here; everything else (signs, long numbers, errors) goes the general way.
    Fill();
    const size_t n = text_.size();
    while (pos_ < n && text_[pos_] == ' ')
        ++pos_;
    size_t end = pos_;
    int32_t v = 0;
    while (end < n && end - pos_ < 9 && text_[end] >= '0' && text_[end] <= '9') {
        v = v * 10 + (text_[end] - '0');
        ++end;
    }
    if (end > pos_ && end < n && (text_[end] == ' ' || text_[end] == '\r' || text_[end] == '\n')) {
        value = v;
        pos_ = end;
        return true;
    }
    const std::string_view token = NextToken();
    if (cut_ || !ParseInt(token, value))
        return Fail(what, token);
    return true;
}

bool TextTokenReader::ReadReal(double& value, const char* what)
{
    // Plain decimals ("-12.375") with at most 15 digits, the point lines of the scanner's files,
    // are read here: the digits as an integer divided by a power of ten are two exact doubles
    // and one correctly rounded division, so the value is the one the general reader gives.
    static constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    Fill();
    const size_t n = text_.size();
    while (pos_ < n && text_[pos_] == ' ')
        ++pos_;
    size_t p = pos_;
    const bool negative = p < n && text_[p] == '-';
    if (negative)
        ++p;
    const size_t first = p;
    int64_t digits = 0;
    int count = 0;
    while (p < n && count < 16 && text_[p] >= '0' && text_[p] <= '9') {
        digits = digits * 10 + (text_[p++] - '0');
        ++count;
    }
    int fraction = 0;
    if (p > first && p < n && text_[p] == '.') {
        const size_t point = ++p;
        while (p < n && count < 16 && text_[p] >= '0' && text_[p] <= '9') {
            digits = digits * 10 + (text_[p++] - '0');
            ++count;
        }
        fraction = static_cast<int>(p - point);
        if (fraction == 0)
            count = 16; // "12." goes the general way
    }
    if (p > first && count <= 15 && p < n && (text_[p] == ' ' || text_[p] == '\r' || text_[p] == '\n')) {
        const double v = static_cast<double>(digits) / kPowersOfTen[fraction];
        value = negative ? -v : v;
        pos_ = p;
        return true;
    }
    const std::string_view token = NextToken();
    if (cut_ || !ParseReal(token, value))
        return Fail(what, token);
    return true;
}

void TextTokenReader::PassLineEnd()
{
    if (pos_ >= text_.size())
        return;
    const char c = text_[pos_];
    if (c != '\r' && c != '\n')
        return;
    ++pos_;
    ++line_;
    if (c == '\r') {
        Fill(); // the LF of a CR LF may open the next window
        if (pos_ < text_.size() && text_[pos_] == '\n')
            ++pos_;
    }
}

bool TextTokenReader::NextLine()
{
    Fill();
    if (pos_ >= text_.size() && !MoreInSource())
        return false;
    for (;;) {
        Fill();
        while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n')
            ++pos_;
        if (pos_ < text_.size() || !MoreInSource())
            break;
    }
    PassLineEnd();
    return true;
}

std::string_view TextTokenReader::RestOfLine()
{
    Fill();
    const size_t start = pos_;
    const size_t limit = source_ != nullptr ? std::min(text_.size(), start + longest_) : text_.size();
    while (pos_ < limit && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    if (source_ != nullptr) {
        // Passing the line end may move the window: the line is kept aside. A line cut at
        // longest_ has its rest skipped.
        lineCopy_.assign(text_.substr(start, pos_ - start));
        if (pos_ == limit && (pos_ < text_.size() || MoreInSource()))
            NextLine();
        else
            PassLineEnd();
        return lineCopy_;
    }
    const std::string_view rest = text_.substr(start, pos_ - start);
    PassLineEnd();
    return rest;
}

bool TextTokenReader::AtEnd()
{
    SkipBlanks();
    return pos_ >= text_.size() && !MoreInSource();
}

} // namespace orvan
