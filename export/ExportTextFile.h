#pragma once
// The text file every writer fills: one big buffer, numbers written straight into it, CR LF line
// ends. Open() reports whether the file could be created; a failed write after that throws
// ExportWriteError, which the dispatcher turns into "Export Failed".

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/NumberText.h"
#include "export/ExportNumbers.h"

namespace orvan {

struct ExportWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ExportTextFile {
public:
    static constexpr size_t kBufferBytes = 1 << 20;

    ExportTextFile();
    ~ExportTextFile();
    ExportTextFile(const ExportTextFile&) = delete;
    ExportTextFile& operator=(const ExportTextFile&) = delete;

    // Creates (or truncates) the file; false when it cannot be created.
    bool Open(const std::string& path);
    // Writes what is buffered and closes; throws when the data cannot be written.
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
        cursor_ = WriteGeneralFloat8(cursor_, value);
        return *this;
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
        cursor_ = WriteInt(cursor_, value);
        return *this;
    }

private:
    size_t Room() const { return static_cast<size_t>(end_ - cursor_); }
    void Ensure(size_t bytes)
    {
        if (Room() < bytes)
            Flush();
    }
    ExportTextFile& LongText(std::string_view text);
    void Flush();

    std::FILE* file_ = nullptr;
    std::unique_ptr<char[]> buffer_;
    char* cursor_ = nullptr;
    char* end_ = nullptr;
};

} // namespace orvan
