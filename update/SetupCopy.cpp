#include "update/SetupCopy.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "update/Sha256.h"

namespace orvan::update {
namespace fs = std::filesystem;
namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

[[noreturn]] void ThrowErrno(const std::string& what)
{
    throw std::system_error(errno, std::generic_category(), what);
}

void RemoveEarlierPrivateFolders(const fs::path& update_folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(update_folder, ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        if (name.rfind(kPrivateFolderPrefix, 0) == 0 && entry.is_directory(ignored) &&
            !entry.is_symlink(ignored))
            fs::remove_all(entry.path(), ignored);
    }
}

void WriteAll(int fd, const char* data, size_t size, const std::string& what)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ThrowErrno(what);
        data += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace

SetupCopy CopyVerifiedSetup(const std::string& update_folder, const std::string& name,
                            std::string_view published_digest)
{
    const fs::path source_path = fs::path(update_folder) / name;
    // O_NONBLOCK: a FIFO planted there must not hang the open.
    Fd source(::open(source_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (source.Get() < 0) {
        if (errno == ENOENT)
            return {SetupCopyOutcome::Missing, {}};
        if (errno == ELOOP)
            return {SetupCopyOutcome::NotAFile, {}};
        ThrowErrno(source_path.string());
    }
    struct stat info {};
    if (::fstat(source.Get(), &info) != 0)
        ThrowErrno(source_path.string());
    if (!S_ISREG(info.st_mode))
        return {SetupCopyOutcome::NotAFile, {}};

    RemoveEarlierPrivateFolders(update_folder);
    std::string folder_template = (fs::path(update_folder) / kPrivateFolderPrefix).string() + "XXXXXX";
    if (::mkdtemp(folder_template.data()) == nullptr)
        ThrowErrno(folder_template);
    const fs::path folder = folder_template;
    const fs::path copy_path = folder / name;
    // Whatever goes wrong from here on, the private folder goes with it.
    struct RemoveFolder {
        fs::path folder;
        bool keep = false;
        ~RemoveFolder()
        {
            std::error_code ignored;
            if (!keep)
                fs::remove_all(folder, ignored);
        }
    } cleanup{folder};

    Fd copy(::open(copy_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0700));
    if (copy.Get() < 0 || ::fchmod(copy.Get(), 0700) != 0)
        ThrowErrno(copy_path.string());
    Sha256 sha;
    std::vector<char> buffer(1 << 16);
    while (true) {
        const ssize_t got = ::read(source.Get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ThrowErrno(source_path.string());
        if (got == 0)
            break;
        sha.Update(buffer.data(), static_cast<size_t>(got));
        WriteAll(copy.Get(), buffer.data(), static_cast<size_t>(got), copy_path.string());
    }
    if (!copy.Close())
        ThrowErrno(copy_path.string());
    if (!DigestMatches(published_digest, DigestHex(sha.Finish())))
        return {SetupCopyOutcome::DigestMismatch, {}};
    cleanup.keep = true;
    return {SetupCopyOutcome::Copied, copy_path.string()};
}

} // namespace orvan::update
