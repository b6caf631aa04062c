#pragma once
// Fast writing of the scanner's text files: values are formatted straight into a large buffer
// with the number-text writers, and the buffer goes to a sink (a file, a string) in big blocks.
// Lines end with CR LF.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "core/NumberText.h"

namespace orvan {

class LineWriter {
public:
    // The sink receives the text in blocks of about blockBytes; it returns false on failure,
    // after which the writer drops everything (Ok() turns false).
    explicit LineWriter(std::function<bool(std::string_view)> sink, size_t blockBytes = size_t{1} << 20)
        : sink_(std::move(sink)), block_(blockBytes), buf_(blockBytes + kSlack)
    {
    }

    void Int(int64_t v) { Room(); end_ = WriteInt(buf_.data() + end_, v) - buf_.data(); }
    void G8(double v) { Room(); end_ = WriteGeneralFloat8(buf_.data() + end_, v) - buf_.data(); }
    void E23(double v) { Room(); end_ = WriteE23(buf_.data() + end_, v) - buf_.data(); }
    void Blank() { Room(); buf_[end_++] = ' '; }
    // Ints separated by blanks, then the line end.
    void IntLine(int64_t a, int64_t b, int64_t c)
    {
        Int(a);
        Blank();
        Int(b);
        Blank();
        Int(c);
        EndLine();
    }
    void Text(std::string_view text)
    {
        if (end_ + text.size() + kSlack > buf_.size()) {
            Flush();
            if (text.size() + kSlack > buf_.size()) {
                Send(text);
                return;
            }
        }
        std::memcpy(buf_.data() + end_, text.data(), text.size());
        end_ += text.size();
    }
    void EndLine()
    {
        Room();
        buf_[end_++] = '\r';
        buf_[end_++] = '\n';
        if (end_ >= block_)
            Flush();
    }
    // Sends what is buffered. False once the sink has failed.
    bool Flush()
    {
        if (end_ > 0 && ok_)
            Send(std::string_view(buf_.data(), end_));
        end_ = 0;
        return ok_;
    }
    bool Ok() const { return ok_; }

private:
    // Room for one more value: every writer above puts at most kNumberTextMax bytes.
    static constexpr size_t kSlack = 4 * kNumberTextMax;
    void Room()
    {
        if (end_ + kNumberTextMax + 2 > buf_.size())
            Flush();
    }
    void Send(std::string_view bytes)
    {
        if (ok_ && !sink_(bytes))
            ok_ = false;
    }

    std::function<bool(std::string_view)> sink_;
    size_t block_;
    std::vector<char> buf_;
    size_t end_ = 0;
    bool ok_ = true;
};

} // namespace orvan
