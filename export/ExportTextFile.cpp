#include "export/ExportTextFile.h"

namespace orvan {

ExportTextFile::ExportTextFile()
    : buffer_(new char[kBufferBytes]), numbers_(new CachedNumber[size_t{1} << kNumberCacheBits]()),
      triples_(new CachedTriple[size_t{1} << kTripleCacheBits]())
{
    cursor_ = buffer_.get();
    end_ = cursor_ + kBufferBytes;
}

ExportTextFile::~ExportTextFile()
{
    if (file_ == nullptr)
        return;
    // An exception is on its way (or Close was skipped): keep what was written, quietly.
    std::fwrite(buffer_.get(), 1, static_cast<size_t>(cursor_ - buffer_.get()), file_);
    std::fclose(file_);
}

bool ExportTextFile::Open(const std::string& path)
{
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr)
        return false;
    std::setvbuf(file_, nullptr, _IONBF, 0); // our own buffer is the only one
    cursor_ = buffer_.get();
    return true;
}

void ExportTextFile::Flush()
{
    const size_t bytes = static_cast<size_t>(cursor_ - buffer_.get());
    cursor_ = buffer_.get();
    if (bytes == 0 || file_ == nullptr)
        return;
    if (std::fwrite(buffer_.get(), 1, bytes, file_) != bytes)
        throw ExportWriteError("cannot write the export file");
}

ExportTextFile& ExportTextFile::LongText(std::string_view text)
{
    Flush();
    if (text.size() <= kBufferBytes) {
        std::char_traits<char>::copy(cursor_, text.data(), text.size());
        cursor_ += text.size();
    } else if (file_ != nullptr && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
        throw ExportWriteError("cannot write the export file");
    }
    return *this;
}

void ExportTextFile::Close()
{
    if (file_ == nullptr)
        return;
    Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0)
        throw ExportWriteError("cannot write the export file");
}

} // namespace orvan
