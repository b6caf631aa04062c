#include "platform/http/CurlDownloader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include <curl/curl.h>

namespace orvan {
namespace fs = std::filesystem;
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct Transfer {
    std::FILE* file = nullptr;
    int write_errno = 0;
    DownloadEvents* events = nullptr;
    curl_off_t last_now = -1;
    curl_off_t last_total = -1;
    std::string reason; // reason phrase of the last status line
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
        transfer->write_errno = errno != 0 ? errno : EIO;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    return bytes;
}

// Keeps the reason phrase of each status line ("HTTP/1.1 404 Not Found"); after redirects the
// last one counts.
size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    const std::string line(data, bytes);
    if (line.rfind("HTTP/", 0) == 0) {
        const size_t code_start = line.find(' ');
        const size_t reason_start =
            code_start == std::string::npos ? code_start : line.find(' ', code_start + 1);
        transfer->reason.clear();
        if (reason_start != std::string::npos) {
            transfer->reason = line.substr(reason_start + 1);
            while (!transfer->reason.empty() &&
                   (transfer->reason.back() == '\r' || transfer->reason.back() == '\n'))
                transfer->reason.pop_back();
        }
    }
    return bytes;
}

int ReportProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t)
{
    auto* transfer = static_cast<Transfer*>(user);
    // curl calls this often while nothing moves; the window only hears about changes.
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
    const fs::path target = fs::path(item.target_folder) / name;
    const fs::path part = fs::path(item.target_folder) / (name + ".part");

    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        throw std::runtime_error("libcurl could not start a transfer");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(part.c_str(), "wb"));
    if (!file) {
        const int error_number = errno;
        events.OnErrorInfo(error_number, std::strerror(error_number));
        return;
    }

    Transfer transfer;
    transfer.file = file.get();
    transfer.events = &events;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, item.url.c_str());
    curl_easy_setopt(handle, CURLOPT_USERAGENT, options_.agent);
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, options_.max_redirects);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options_.connect_timeout_s);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, options_.stall_timeout_s);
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
    const bool closed = std::fclose(file.release()) == 0;

    std::error_code ignored;
    if (result != CURLE_OK || status < 200 || status >= 300 || !closed) {
        fs::remove(part, ignored);
        if (result == CURLE_WRITE_ERROR && transfer.write_errno != 0)
            events.OnErrorInfo(transfer.write_errno, std::strerror(transfer.write_errno));
        else if (IsConnectFailure(result))
            events.OnConnectError();
        else if (result != CURLE_OK)
            events.OnError(static_cast<int>(result));
        else if (!closed)
            events.OnErrorInfo(EIO, std::strerror(EIO));
        else
            events.OnErrorInfo(static_cast<int>(status), transfer.reason);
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
