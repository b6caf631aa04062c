#pragma once
// Writing a file so that the previous version survives anything short of completion: the
// bytes go to a temporary file beside the target, which replaces the target only on Commit.
// A writer that is discarded, or destroyed without Commit, removes its temporary file.
//
// The temporary file is created new (never an existing file or a link planted under its name),
// and Commit renames it over the target's name: a link at the target is replaced, not followed.
// The new file is created with the permissions of the regular file it replaces (a read-only one
// is refused), and its bytes are on the disk before the rename, so a crash leaves either the old
// file or the whole new one.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace orvan {

class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string path) : path_(std::move(path)) {}
    ~AtomicFileWriter() { Discard(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False (with Error()) when the folder is not writable or the
    // target is a read-only file.
    bool Open();
    bool Write(std::string_view bytes);
    // Flushes the bytes to the disk, closes and renames the file over the target.
    bool Commit();
    // Closes and removes the temporary file; the target is left as it was.
    void Discard();

    const std::string& Path() const { return path_; }
    // What went wrong, for the status line: names the file and the system's reason.
    const std::string& Error() const { return error_; }
    // The system's error number behind Error(), 0 when there was none (ENOSPC: the disk is full).
    int ErrorNumber() const { return errorNumber_; }

private:
    bool Fail(const std::string& what, int errorNumber);

    std::string path_;
    std::string tempPath_;
    std::FILE* file_ = nullptr;
    std::string error_;
    int errorNumber_ = 0;
};

// Writes bytes to path through AtomicFileWriter; on failure error says why.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Reads a whole file into out. Refuses files larger than maxBytes (error says so).
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error);

} // namespace orvan
