#include "platform/http/CurlDownloader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <curl/curl.h>

namespace orvan {
namespace fs = std::filesystem;
namespace {

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// The ".part" file, closed when the copy ends however it ends.
class PartFile {
public:
    ~PartFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A fresh file only for this user: a stale file or a link of that name is removed first,
    // and O_EXCL | O_NOFOLLOW make sure nothing put there meanwhile is written through.
    int Create(const fs::path& path)
    {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return errno;
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        return fd_ < 0 ? errno : 0;
    }
    int Fd() const { return fd_; }
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_ = -1;
};

struct Transfer {
    int fd = -1;
    int write_errno = 0;
    int64_t max_bytes = 0;
    int64_t written = 0;
    bool too_large = false;
    bool cancelled = false;
    DownloadEvents* events = nullptr;
    curl_off_t last_now = -1;
    curl_off_t last_total = -1;
    std::string reason;   // reason phrase of the last status line
    std::string location; // Location header of the last response
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->max_bytes > 0 && transfer->written + static_cast<int64_t>(bytes) > transfer->max_bytes) {
        transfer->too_large = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    size_t done = 0;
    while (done < bytes) {
        const ssize_t n = ::write(transfer->fd, data + done, bytes - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            transfer->write_errno = n < 0 ? errno : EIO;
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    transfer->written += static_cast<int64_t>(bytes);
    return bytes;
}

// Keeps the reason phrase of each status line ("HTTP/1.1 404 Not Found"); after redirects the
// last one counts.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.size() > 9 && strncasecmp(line.c_str(), "location:", 9) == 0) {
        const size_t start = line.find_first_not_of(" \t", 9);
        transfer->location = start == std::string::npos ? std::string() : line.substr(start, 200);
    }
    if (line.rfind("HTTP/", 0) == 0) {
        const size_t code_start = line.find(' ');
        const size_t reason_start =
            code_start == std::string::npos ? code_start : line.find(' ', code_start + 1);
        transfer->reason.clear();
        if (reason_start != std::string::npos) {
            // The server's words end up in a box: a line's worth is enough.
            transfer->reason = line.substr(reason_start + 1, 200);
        }
        transfer->location.clear();
    }
    return bytes;
}

int ReportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    // curl calls this at least once a second, also while nothing moves.
    if (transfer->events->Cancelled()) {
        transfer->cancelled = true;
        return 1; // makes curl stop with CURLE_ABORTED_BY_CALLBACK
    }
    // The window only hears about changes.
    if (now != transfer->last_now || total != transfer->last_total) {
        transfer->last_now = now;
        transfer->last_total = total;
        transfer->events->OnProgress(0, now, total);
    }
    return 0;
}

bool IsConnectFailure(CURLcode code)
{
    return code == CURLE_COULDNT_CONNECT || code == CURLE_COULDNT_RESOLVE_HOST ||
           code == CURLE_COULDNT_RESOLVE_PROXY;
}

bool IsHttps(const std::string& url)
{
    static constexpr char kHttps[] = "https://";
    if (url.size() < sizeof kHttps - 1)
        return false;
    for (size_t i = 0; i + 1 < sizeof kHttps; ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kHttps[i])
            return false;
    }
    return true;
}

std::string ErrnoText(int error_number)
{
    return std::strerror(error_number);
}

} // namespace

CurlDownloader::CurlDownloader(CurlDownloaderOptions options) : options_(options)
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlDownloader::~CurlDownloader()
{
    curl_global_cleanup();
}

void CurlDownloader::Copy(const DownloadItem& item, DownloadEvents& events)
{
    const std::string name = UrlFileName(item.url);
    if (name.empty())
        throw std::runtime_error("no file name at the end of " + item.url);
    if (!fs::is_directory(item.target_folder))
        throw std::runtime_error("no folder " + item.target_folder);
    if (events.Cancelled())
        return;
    const fs::path target = fs::path(item.target_folder) / name;
    const fs::path part = fs::path(item.target_folder) / (name + ".part");

    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        throw std::runtime_error("libcurl could not start a transfer");
    PartFile file;
    if (const int error_number = file.Create(part); error_number != 0) {
        events.OnErrorInfo(error_number, ErrnoText(error_number));
        return;
    }

    Transfer transfer;
    transfer.fd = file.Fd();
    transfer.max_bytes = item.max_bytes;
    transfer.events = &events;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, item.url.c_str());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, options_.agent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    // A copy that starts on https is not let down to plain http by a redirect.
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, IsHttps(item.url) ? "https" : "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options_.max_redirects);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options_.connect_timeout_s);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, options_.low_speed_bytes_per_s);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options_.stall_timeout_s);
    if (item.timeout_s > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, static_cast<long>(item.timeout_s));
    // An announced size over the limit is refused before the body; the body is counted too,
    // because a server need not announce anything.
    if (item.max_bytes > 0)
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(item.max_bytes));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, ReadHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, ReportProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    if (!options_.ca_file.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, options_.ca_file.c_str());

    const CURLcode result = curl_easy_perform(handle);
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    const bool closed = file.Close();

    std::error_code ignored;
    if (result != CURLE_OK || status < 200 || status >= 300 || !closed) {
        fs::remove(part, ignored);
        if (transfer.cancelled) {
            return;
        } else if (transfer.too_large || result == CURLE_FILESIZE_EXCEEDED) {
            events.OnErrorInfo(EFBIG,
                               ErrnoText(EFBIG) + " (over " + std::to_string(item.max_bytes) + " bytes)");
        } else if (result == CURLE_WRITE_ERROR && transfer.write_errno != 0) {
            events.OnErrorInfo(transfer.write_errno, ErrnoText(transfer.write_errno));
        } else if (result == CURLE_UNSUPPORTED_PROTOCOL && status >= 300 && status < 400) {
            events.OnErrorInfo(static_cast<int>(status), "redirect refused: " + transfer.location + " is not " +
                                                             (IsHttps(item.url) ? "https" : "http or https"));
        } else if (result == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected_us = 0;
            curl_off_t total_us = 0;
            curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connected_us);
            curl_easy_getinfo(handle, CURLINFO_TOTAL_TIME_T, &total_us);
            if (item.timeout_s > 0 && total_us >= item.timeout_s * 1000000 - 100000)
                events.OnErrorInfo(ETIMEDOUT, ErrnoText(ETIMEDOUT) + " (the download took over " +
                                                  std::to_string(item.timeout_s) + " s)");
            else if (connected_us == 0)
                events.OnConnectError();
            else
                events.OnErrorInfo(ETIMEDOUT, ErrnoText(ETIMEDOUT) + " (under " +
                                                  std::to_string(options_.low_speed_bytes_per_s) +
                                                  " bytes/s for " + std::to_string(options_.stall_timeout_s) +
                                                  " s)");
        } else if (IsConnectFailure(result)) {
            events.OnConnectError();
        } else if (result != CURLE_OK) {
            events.OnError(static_cast<int>(result));
        } else if (!closed) {
            events.OnErrorInfo(EIO, ErrnoText(EIO));
        } else {
            events.OnErrorInfo(static_cast<int>(status), transfer.reason);
        }
        return;
    }
    std::error_code rename_error;
    fs::rename(part, target, rename_error);
    if (rename_error) {
        fs::remove(part, ignored);
        events.OnErrorInfo(rename_error.value(), rename_error.message());
        return;
    }
    events.OnDone();
}

} // namespace orvan
