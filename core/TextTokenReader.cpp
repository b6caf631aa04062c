#include "core/TextTokenReader.h"

#include "core/NumberText.h"

namespace orvan {

void TextTokenReader::SkipBlanks()
{
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == '\n') {
            ++line_;
        } else if (c == '\r') {
            if (pos_ + 1 >= text_.size() || text_[pos_ + 1] != '\n')
                ++line_;
        } else if (c != ' ' && c != '\t' && c != '\f' && c != '\v') {
            return;
        }
        ++pos_;
    }
}

std::string_view TextTokenReader::NextToken()
{
    SkipBlanks();
    const size_t start = pos_;
    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v')
            break;
        ++pos_;
    }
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
    if (!ParseInt(token, value))
        return Fail(what, token);
    return true;
}

bool TextTokenReader::ReadReal(double& value, const char* what)
{
    const std::string_view token = NextToken();
    if (!ParseReal(token, value))
        return Fail(what, token);
    return true;
}

void TextTokenReader::NextLine()
{
    RestOfLine();
}

std::string_view TextTokenReader::RestOfLine()
{
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n')
        ++pos_;
    const std::string_view rest = text_.substr(start, pos_ - start);
    if (pos_ < text_.size()) {
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
    }
    return rest;
}

bool TextTokenReader::AtEnd()
{
    SkipBlanks();
    return pos_ >= text_.size();
}

} // namespace orvan
