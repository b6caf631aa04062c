#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests: serves what the test put in it, one request
// per connection, on its own thread, and stops when it is destroyed. It can also stream without
// end or trickle, within a bounded time.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvan::testing {

struct HttpResponse {
    int status = 200;
    std::string reason = "OK";
    std::string body;
    bool send_length = true;       // without it the body ends when the connection closes
    std::string location;          // a Location header, for redirects
    int64_t announced_length = -1; // a Content-Length other than the body's, to cut a transfer short
    // The body is sent again and again until the client leaves (or kStreamLimit_s has passed);
    // send_length is then ignored.
    bool endless = false;
    int pause_ms = 0; // before each sending of the body: a slow server
};

// How long one answer may stream at most, so that a test never hangs on its server.
inline constexpr int kStreamLimit_s = 20;

struct HttpRequest {
    std::string path;
    std::string user_agent;
};

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    void Serve(const std::string& path, HttpResponse response);
    void Remove(const std::string& path);
    std::vector<HttpRequest> Requests() const;

    // A port on 127.0.0.1 where nothing listens.
    static int UnusedPort();

private:
    void Run();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::map<std::string, HttpResponse> responses_;
    std::vector<HttpRequest> requests_;
    std::thread thread_;
};

} // namespace orvan::testing
