#include "core/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/FileSync.h"
#include "core/FileTextSource.h"

namespace orvan {

bool AtomicFileWriter::Fail(const std::string& what, int errorNumber)
{
    error_ = what;
    errorNumber_ = errorNumber;
    if (errorNumber != 0) {
        error_ += ": ";
        error_ += std::strerror(errorNumber);
    }
    return false;
}

bool AtomicFileWriter::Open()
{
    Discard();
    namespace fs = std::filesystem;
    // The new file is made with the permissions of the regular file it replaces (not its set-id
    // bits) from the start, so a private file's new bytes are never readable by others; a link
    // at the target says nothing about them, and a new file gets the usual ones. A file its
    // owner made read-only is not replaced behind their back.
    unsigned permissions = kUsualPermissions;
    std::error_code ec;
    const fs::file_status old = fs::symlink_status(path_, ec);
    if (!ec && fs::is_regular_file(old)) {
        const fs::perms bits = old.permissions() & fs::perms::all;
        if ((bits & fs::perms::owner_write) == fs::perms::none)
            return Fail("\"" + path_ + "\" is read-only", 0);
        permissions = static_cast<unsigned>(bits);
    }
    // Exclusive creation so that a leftover or a stranger's file of the same name, or a link
    // planted under it, is never written through; a few numbered names are tried.
    int err = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = path_ + ".~" + std::to_string(attempt) + ".tmp";
        file_ = CreateNewFile(tempPath_, permissions, err);
        if (file_ != nullptr) {
            // Callers hand over large blocks: no second copy through a stdio buffer.
            std::setvbuf(file_, nullptr, _IONBF, 0);
            return true;
        }
        if (err != EEXIST)
            break;
    }
    tempPath_.clear();
    return Fail("cannot create a file beside \"" + path_ + "\"", err);
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (file_ == nullptr)
        return Fail("\"" + path_ + "\" is not open for writing", 0);
    if (bytes.empty())
        return true;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return Fail("cannot write \"" + path_ + "\"", errno);
    return true;
}

bool AtomicFileWriter::Commit()
{
    if (file_ == nullptr)
        return Fail("\"" + path_ + "\" is not open for writing", 0);
    errno = 0;
    int err = SyncFileToDisk(file_);
    const bool closed = std::fclose(file_) == 0;
    if (err == 0 && !closed)
        err = errno != 0 ? errno : EIO;
    file_ = nullptr;
    if (err != 0) {
        Fail("cannot write \"" + path_ + "\"", err);
        std::remove(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::rename(tempPath_, path_, ec);
    if (ec) {
        error_ = "cannot replace \"" + path_ + "\": " + ec.message();
        std::remove(tempPath_.c_str());
        tempPath_.clear();
        return false;
    }
    tempPath_.clear();
    SyncFolderToDisk(fs::path(path_).parent_path().string());
    return true;
}

void AtomicFileWriter::Discard()
{
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!tempPath_.empty()) {
        std::remove(tempPath_.c_str());
        tempPath_.clear();
    }
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error)
{
    AtomicFileWriter writer(path);
    const bool ok = writer.Open() && writer.Write(bytes) && writer.Commit();
    if (!ok)
        error = writer.Error();
    return ok;
}

bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error)
{
    out.clear();
    FileTextSource file;
    if (!file.Open(path, maxBytes)) {
        error = file.Error();
        return false;
    }
    // Read in blocks rather than trusting the size taken at opening: the file may be a pipe or
    // change while it is read (the source refuses it once it passes maxBytes).
    constexpr size_t kBlock = size_t{1} << 20;
    if (file.Size() < maxBytes)
        out.reserve(static_cast<size_t>(file.Size()) + kBlock);
    for (;;) {
        const size_t old = out.size();
        out.resize(old + kBlock);
        const size_t got = file.Read(out.data() + old, kBlock);
        out.resize(old + got);
        if (got == 0)
            break;
    }
    error = file.Error();
    if (!error.empty())
        out.clear();
    return error.empty();
}

} // namespace orvan
