#pragma once
// A count kept as decimal text and stepped up in place. Index lists number their vertices
// 0, 1, 2, ... in order: stepping the text costs about one add, converting each number afresh
// costs a division per digit pair.

#include <cstdint>
#include <cstring>

namespace orvan {

class DecimalCounter {
public:
    static constexpr size_t kTextBytes = 24; // Put may touch this many bytes (20 digits fit)

    explicit DecimalCounter(uint64_t start)
    {
        char reversed[kTextBytes];
        do {
            reversed[length_++] = static_cast<char>('0' + start % 10);
            start /= 10;
        } while (start != 0);
        for (int i = 0; i < length_; ++i)
            text_[i] = reversed[length_ - 1 - i];
        std::memcpy(&word_, text_, sizeof word_);
    }

    // Writes the current value at p (which needs kTextBytes of room); returns its end.
    char* Put(char* p) const
    {
        if (length_ <= kWordDigits)
            std::memcpy(p, &word_, sizeof word_);
        else
            std::memcpy(p, text_, kTextBytes);
        return p + length_;
    }

    void Increment()
    {
        // Up to eight digits the text lives in one word, the first digit in its lowest byte:
        // stepping a last digit below 9 is one add, with no byte store that a following copy of
        // the text would have to wait for.
        if (length_ <= kWordDigits) {
            const int shift = 8 * (length_ - 1);
            if (((word_ >> shift) & 0xff) != '9') {
                word_ += uint64_t{1} << shift;
                return;
            }
            std::memcpy(text_, &word_, sizeof word_);
        }
        int i = length_ - 1;
        while (i >= 0 && text_[i] == '9')
            text_[i--] = '0';
        if (i >= 0) {
            ++text_[i];
        } else { // 99..9 became 00..0: one digit more
            std::memmove(text_ + 1, text_, static_cast<size_t>(length_));
            text_[0] = '1';
            ++length_;
        }
        std::memcpy(&word_, text_, sizeof word_);
    }

    // Writes the current value and steps past it.
    char* PutNext(char* p)
    {
        p = Put(p);
        Increment();
        return p;
    }

private:
    static constexpr int kWordDigits = 8;
    uint64_t word_ = 0;         // text_[0..8) while length_ <= 8
    char text_[kTextBytes] = {}; // the digits, first digit first
    int length_ = 0;
};

} // namespace orvan
