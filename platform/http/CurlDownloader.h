#pragma once
// Downloads over HTTP and HTTPS with libcurl, one item at a time, on the caller's thread.

#include <string>

#include "core/Downloader.h"

namespace orvan {

struct CurlDownloaderOptions {
    const char* agent = "WebCopy";
    long connect_timeout_s = 20;
    // A transfer slower than low_speed_bytes_per_s for stall_timeout_s is given up.
    long low_speed_bytes_per_s = 1024;
    long stall_timeout_s = 30;
    long max_redirects = 5;
    // Certificates to trust for https instead of the system's store (a private authority); "":
    // the system's store.
    std::string ca_file;
};

class CurlDownloader : public Downloader {
public:
    explicit CurlDownloader(CurlDownloaderOptions options = {});
    ~CurlDownloader() override;
    CurlDownloader(const CurlDownloader&) = delete;
    CurlDownloader& operator=(const CurlDownloader&) = delete;

    // Writes into "<name>.part" beside the target (a new file: whatever had that name, a link
    // included, is removed first, never written through) and renames it over the target when
    // the whole file arrived with a 2xx status; the partial file is removed otherwise. Only http
    // and https are followed, and a copy that starts on https stays on https through its
    // redirects. Server certificates and host names are always verified.
    void Copy(const DownloadItem& item, DownloadEvents& events) override;

private:
    CurlDownloaderOptions options_;
};

} // namespace orvan
