#include "export/ExportTextFile.h"

namespace orvan {

ExportTextFile::ExportTextFile()
    : buffer_(new char[kBufferBytes]), numbers_(new CachedNumber[size_t{1} << kNumberCacheBits]()),
      triples_(new CachedTriple[size_t{1} << kTripleCacheBits]())
{
    cursor_ = buffer_.get();
    end_ = cursor_ + kBufferBytes;
}

// A file that was not closed (an exception is on its way) is dropped by its writer: the target
// keeps its old bytes.
ExportTextFile::~ExportTextFile() = default;

bool ExportTextFile::Open(const std::string& path)
{
    file_ = std::make_unique<AtomicFileWriter>(path);
    if (!file_->Open()) {
        file_.reset();
        return false;
    }
    cursor_ = buffer_.get();
    return true;
}

void ExportTextFile::Flush()
{
    const size_t bytes = static_cast<size_t>(cursor_ - buffer_.get());
    cursor_ = buffer_.get();
    if (bytes == 0 || file_ == nullptr)
        return;
    if (!file_->Write({buffer_.get(), bytes}))
        throw ExportWriteError("cannot write the export file");
}

ExportTextFile& ExportTextFile::LongText(std::string_view text)
{
    Flush();
    if (text.size() <= kBufferBytes) {
        std::char_traits<char>::copy(cursor_, text.data(), text.size());
        cursor_ += text.size();
    } else if (file_ != nullptr && !file_->Write(text)) {
        throw ExportWriteError("cannot write the export file");
    }
    return *this;
}

void ExportTextFile::Close()
{
    if (file_ == nullptr)
        return;
    Flush();
    const std::unique_ptr<AtomicFileWriter> file = std::move(file_);
    if (!file->Commit())
        throw ExportWriteError("cannot write the export file");
}

} // namespace orvan
