#pragma once
// Fast writing of the scanner's text files: values are formatted straight into a large buffer
// with the number-text writers, and the buffer goes to a sink (a file, a string) in big blocks.
// Lines end with CR LF.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "core/NumberText.h"

namespace orvan {

namespace line_writer_detail {

// The text of 0..999: up to three digits, then the length in the fourth byte.
struct SmallTexts {
    char text[1000][4];
    constexpr SmallTexts() : text{}
    {
        for (int v = 0; v < 1000; ++v) {
            char* t = text[v];
            int n = 0;
            if (v >= 100)
                t[n++] = static_cast<char>('0' + v / 100);
            if (v >= 10)
                t[n++] = static_cast<char>('0' + v / 10 % 10);
            t[n++] = static_cast<char>('0' + v % 10);
            t[3] = static_cast<char>(n);
        }
    }
};
inline constexpr SmallTexts kSmallTexts{};

} // namespace line_writer_detail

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
        end_ = static_cast<size_t>(PutInt(buf_.data() + end_, v) - buf_.data());
    }
    void G8(double v)
    {
        Room();
        end_ = static_cast<size_t>(PutG8(buf_.data() + end_, v) - buf_.data());
    }
    // Three values as G8 separated by blanks, then tail: the rest of the line with its line end,
    // at most kNumberTextMax bytes (the point lines of the scan files).
    void G8Line(double a, double b, double c, std::string_view tail)
    {
        if (end_ + 4 * kNumberTextMax + 4 > buf_.size())
            Flush();
        char* p = buf_.data() + end_;
        p = PutG8(p, a);
        *p++ = ' ';
        p = PutG8(p, b);
        *p++ = ' ';
        p = PutG8(p, c);
        std::memcpy(p, tail.data(), std::min<size_t>(tail.size(), kNumberTextMax));
        p += std::min<size_t>(tail.size(), kNumberTextMax);
        end_ = static_cast<size_t>(p - buf_.data());
        if (end_ >= block_)
            Flush();
    }
    void E23(double v)
    {
        Room();
        end_ = static_cast<size_t>(WriteE23(buf_.data() + end_, v) - buf_.data());
    }
    void Blank() { Room(); buf_[end_++] = ' '; }
    // Ints separated by blanks, then the line end. Colour lines (three values 0..255, most of
    // a scan file) are copied from a table of the texts of 0..999.
    void IntLine(int64_t a, int64_t b, int64_t c)
    {
        if ((static_cast<uint64_t>(a) | static_cast<uint64_t>(b) | static_cast<uint64_t>(c)) < 1000) {
            Room();
            char* p = buf_.data() + end_;
            p = PutSmall(p, static_cast<size_t>(a));
            *p++ = ' ';
            p = PutSmall(p, static_cast<size_t>(b));
            *p++ = ' ';
            p = PutSmall(p, static_cast<size_t>(c));
            *p++ = '\r';
            *p++ = '\n';
            end_ = static_cast<size_t>(p - buf_.data());
            if (end_ >= block_)
                Flush();
            return;
        }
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

    // Writes four bytes (the digits and spare) and advances by the digit count; the buffer has
    // kSlack bytes past any value.
    static char* PutSmall(char* p, size_t v)
    {
        std::memcpy(p, line_writer_detail::kSmallTexts.text[v], 4);
        return p + line_writer_detail::kSmallTexts.text[v][3];
    }
    static char* PutInt(char* p, int64_t v)
    {
        // Colour values and row numbers, the bulk of the scan files, come from the table.
        if (v >= 0 && v < 1000)
            return PutSmall(p, static_cast<size_t>(v));
        return WriteInt(p, v);
    }
    static char* PutG8(char* p, double v)
    {
        // Whole numbers below 1E8 (image columns, most often) read the same as integers.
        if (v > -1e8 && v < 1e8 && v == static_cast<double>(static_cast<int64_t>(v)))
            return PutInt(p, static_cast<int64_t>(v));
        return WriteGeneralFloat8(p, v);
    }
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
