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

    void Int(int64_t v)
    {
        Room();
        if (v >= 0 && v < 1000) {
            // Colour values and row numbers, the bulk of the scan files: no general conversion.
            char* p = buf_.data() + end_;
            if (v >= 100)
                *p++ = static_cast<char>('0' + v / 100);
            if (v >= 10)
                *p++ = static_cast<char>('0' + v / 10 % 10);
            *p++ = static_cast<char>('0' + v % 10);
            end_ = static_cast<size_t>(p - buf_.data());
            return;
        }
        end_ = static_cast<size_t>(WriteInt(buf_.data() + end_, v) - buf_.data());
    }
    void G8(double v)
    {
        // Whole numbers below 1E8 (image columns, most often) read the same as integers.
        if (v > -1e8 && v < 1e8 && v == static_cast<double>(static_cast<int64_t>(v))) {
            Int(static_cast<int64_t>(v));
            return;
        }
        Room();
        end_ = static_cast<size_t>(WriteGeneralFloat8(buf_.data() + end_, v) - buf_.data());
    }
    void E23(double v)
    {
        Room();
        end_ = static_cast<size_t>(WriteE23(buf_.data() + end_, v) - buf_.data());
    }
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
