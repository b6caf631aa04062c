#pragma once
// The text file every writer fills: one big buffer, numbers written straight into it, CR LF line
// ends. Open() reports whether the file could be created; a failed write after that throws
// ExportWriteError, which the dispatcher turns into "Export Failed". The bytes go to a temporary
// file that replaces the target only at Close: a failed export (a full disk, say) keeps the file
// that was there and leaves no cut-off one.

#include <bit>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/AtomicFileWriter.h"
#include "core/NumberText.h"
#include "export/ExportNumbers.h"

namespace orvan {

struct ExportWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Helpers for records written between ExportTextFile::Reserve and Commit; each returns the new
// end.
template <size_t N>
inline char* Put(char* p, const char (&text)[N])
{
    std::memcpy(p, text, N - 1);
    return p + N - 1;
}
inline char* Put(char* p, char c)
{
    *p = c;
    return p + 1;
}
inline char* PutLineEnd(char* p)
{
    std::memcpy(p, "\r\n", 2);
    return p + 2;
}
// GeneralFloat8 without the recent-number table, for values that seldom repeat (normals).
inline char* PutG(char* p, double value) { return WriteGeneralFloat8(p, value); }

class ExportTextFile {
public:
    static constexpr size_t kBufferBytes = 1 << 20;

    ExportTextFile();
    ~ExportTextFile();
    ExportTextFile(const ExportTextFile&) = delete;
    ExportTextFile& operator=(const ExportTextFile&) = delete;

    // Starts the file; false when it cannot be created.
    bool Open(const std::string& path);
    // Writes what is buffered and puts the file in place of the target; throws when the data
    // cannot be written.
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    ExportTextFile& Text(std::string_view text)
    {
        if (text.size() > Room())
            return LongText(text);
        std::char_traits<char>::copy(cursor_, text.data(), text.size());
        cursor_ += text.size();
        return *this;
    }
    ExportTextFile& Char(char c)
    {
        Ensure(1);
        *cursor_++ = c;
        return *this;
    }
    ExportTextFile& EndLine()
    {
        Ensure(2);
        *cursor_++ = '\r';
        *cursor_++ = '\n';
        return *this;
    }
    ExportTextFile& Line(std::string_view text) { return Text(text).EndLine(); }
    ExportTextFile& G(double value) // GeneralFloat8
    {
        Ensure(kNumberTextMax);
        cursor_ = PutCachedG(cursor_, value);
        return *this;
    }
    // GeneralFloat8 at p through a small table of recent texts keyed by the value's bits: a grid
    // vertex is a corner of up to six triangles, so its numbers come round again soon. p needs
    // kNumberTextMax bytes of room.
    char* PutCachedG(char* p, double value)
    {
        const uint64_t bits = std::bit_cast<uint64_t>(value);
        CachedNumber& slot = numbers_[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kNumberCacheBits)];
        if (slot.length != 0 && slot.bits == bits) {
            std::memcpy(p, slot.text, sizeof slot.text);
            return p + slot.length;
        }
        char* end = WriteGeneralFloat8(p, value);
        slot.bits = bits;
        slot.length = static_cast<uint8_t>(end - p);
        std::memcpy(slot.text, p, sizeof slot.text);
        return end;
    }
    ExportTextFile& S(double value) // 15-digit general form
    {
        Ensure(kNumberTextMax);
        cursor_ = WriteColour15(cursor_, value);
        return *this;
    }
    ExportTextFile& P(double value) // 4-digit general form
    {
        Ensure(kNumberTextMax);
        cursor_ = WriteUnit4(cursor_, value);
        return *this;
    }
    ExportTextFile& Int(int64_t value)
    {
        Ensure(kNumberTextMax);
        cursor_ = value >= 0 && value < 100000000 ? WriteSmallUnsigned(cursor_, static_cast<uint32_t>(value))
                                                  : WriteInt(cursor_, value);
        return *this;
    }

    // Three GeneralFloat8 numbers separated by blanks ("x y z"), through a table of recent
    // triples: the corners of neighbouring triangles are the same grid points, so a whole
    // vertex comes round again, not only its numbers. p needs 2 * kNumberTextMax bytes of room.
    char* PutCachedTriple(char* p, double a, double b, double c)
    {
        const uint64_t ka = std::bit_cast<uint64_t>(a), kb = std::bit_cast<uint64_t>(b),
                       kc = std::bit_cast<uint64_t>(c);
        const uint64_t mixed = (ka ^ (kb * 0xC2B2AE3D27D4EB4Full) ^ (kc * 0x165667B19E3779F9ull)) * 0x9E3779B97F4A7C15ull;
        CachedTriple& slot = triples_[mixed >> (64 - kTripleCacheBits)];
        if (slot.length != 0 && slot.a == ka && slot.b == kb && slot.c == kc) {
            std::memcpy(p, slot.text, sizeof slot.text);
            return p + slot.length;
        }
        char* end = Put(PutCachedG(p, a), ' ');
        end = Put(PutCachedG(end, b), ' ');
        end = PutCachedG(end, c);
        slot.a = ka;
        slot.b = kb;
        slot.c = kc;
        slot.length = static_cast<uint8_t>(end - p);
        std::memcpy(slot.text, p, sizeof slot.text);
        return end;
    }

    // Writing one record piece by piece without a room check per piece: Reserve room for the
    // whole record (flushing first when needed), write with the Put helpers below from the
    // pointer it returns, then Commit the end. bytes must not exceed kBufferBytes.
    char* Reserve(size_t bytes)
    {
        Ensure(bytes);
        return cursor_;
    }
    void Commit(char* end) { cursor_ = end; }

private:
    size_t Room() const { return static_cast<size_t>(end_ - cursor_); }
    void Ensure(size_t bytes)
    {
        if (Room() < bytes)
            Flush();
    }
    ExportTextFile& LongText(std::string_view text);
    void Flush();

    // GeneralFloat8 texts are at most 15 characters; a slot copies 23 (the buffer has room).
    struct CachedNumber {
        uint64_t bits = 0;
        uint8_t length = 0; // 0: empty
        char text[23];
    };
    static constexpr int kNumberCacheBits = 12;
    // Three texts of at most 15 characters and two blanks.
    struct CachedTriple {
        uint64_t a = 0, b = 0, c = 0;
        uint8_t length = 0; // 0: empty
        char text[48];
    };
    static constexpr int kTripleCacheBits = 12;

    std::unique_ptr<AtomicFileWriter> file_;
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<CachedNumber[]> numbers_;
    std::unique_ptr<CachedTriple[]> triples_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

} // namespace orvan
