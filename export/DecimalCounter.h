#pragma once
// A count kept as decimal text and stepped up in place. Index lists number their vertices
// 0, 1, 2, ... in order: stepping the text costs about one digit store, converting each number
// afresh costs a division per digit pair.

#include <cstdint>
#include <cstring>

namespace orvan {

class DecimalCounter {
public:
    static constexpr size_t kTextBytes = 24; // Put copies this many bytes (20 digits fit)

    explicit DecimalCounter(uint64_t start)
    {
        char reversed[kTextBytes];
        do {
            reversed[length_++] = static_cast<char>('0' + start % 10);
            start /= 10;
        } while (start != 0);
        for (int i = 0; i < length_; ++i)
            text_[i] = reversed[length_ - 1 - i];
    }

    // Writes the current value at p (which needs kTextBytes of room); returns its end.
    char* Put(char* p) const
    {
        std::memcpy(p, text_, kTextBytes);
        return p + length_;
    }

    void Increment()
    {
        int i = length_ - 1;
        while (i >= 0 && text_[i] == '9')
            text_[i--] = '0';
        if (i >= 0) {
            ++text_[i];
            return;
        }
        // 99..9 became 00..0: one digit more.
        std::memmove(text_ + 1, text_, static_cast<size_t>(length_));
        text_[0] = '1';
        ++length_;
    }

    // Writes the current value and steps past it.
    char* PutNext(char* p)
    {
        p = Put(p);
        Increment();
        return p;
    }

private:
    char text_[kTextBytes] = {};
    int length_ = 0;
};

} // namespace orvan
