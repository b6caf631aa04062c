#pragma once
// Copying one file from a web address into a local folder, with events for its progress and
// its failures. The platform layer implements it (libcurl); tests may use a fake.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan {

// What a copy tells its caller while it runs. Every event arrives on the caller's thread,
// before Downloader::Copy returns.
class DownloadEvents {
public:
    virtual ~DownloadEvents() = default;
    // Polled while the copy runs, possibly from another thread than the caller's (so it must be
    // safe to call from any thread): true ends the copy at once, without a file and without any
    // further event.
    virtual bool Cancelled() const { return false; }
    // total_bytes is 0 when the server did not say how large the file is.
    virtual void OnProgress(int file_index, int64_t bytes_so_far, int64_t total_bytes) = 0;
    virtual void OnDone() = 0;
    // The server could not be reached at all.
    virtual void OnConnectError() = 0;
    // The transfer broke off after it had started.
    virtual void OnError(int code) = 0;
    // The server or the local file refused the copy: an HTTP status or errno and its text.
    virtual void OnErrorInfo(int code, const std::string& text) = 0;
};

struct DownloadItem {
    std::string url;
    std::string target_folder; // the file keeps the last segment of the url's path as its name
    // A larger file is refused (OnErrorInfo with EFBIG) and nothing of it is kept; 0: no limit.
    int64_t max_bytes = 0;
    // The whole transfer, connection included, must end within this time, else it is given up
    // (OnErrorInfo with ETIMEDOUT); 0: no limit.
    int64_t timeout_s = 0;
};

class Downloader {
public:
    virtual ~Downloader() = default;
    // Copies one item and returns when the transfer has ended. The target file appears (and
    // replaces an older one) only when the whole file arrived. Throws std::runtime_error only
    // when the item itself cannot be worked with (no file name in the url, no folder).
    virtual void Copy(const DownloadItem& item, DownloadEvents& events) = 0;
};

// The last segment of a url's path (before any query or fragment); "" when the path ends in
// "/" or the segment is not a plain file name.
std::string UrlFileName(std::string_view url);

// True for a name that stays inside its folder: not empty, no "/" or "\", not "." or "..",
// no control characters.
bool IsPlainFileName(std::string_view name);

} // namespace orvan
