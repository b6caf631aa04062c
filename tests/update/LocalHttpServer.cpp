#include "LocalHttpServer.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvan::testing {
namespace {

int BoundSocket(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind to 127.0.0.1 failed");
    }
    port = ntohs(address.sin_port);
    return fd;
}

bool SendAll(int fd, const std::string& data)
{
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    listener_ = BoundSocket(port_);
    if (::listen(listener_, 16) != 0) {
        ::close(listener_);
        throw std::runtime_error("listen failed");
    }
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

std::string LocalHttpServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

void LocalHttpServer::Serve(const std::string& path, HttpResponse response)
{
    std::lock_guard lock(mutex_);
    responses_[path] = std::move(response);
}

void LocalHttpServer::Remove(const std::string& path)
{
    std::lock_guard lock(mutex_);
    responses_.erase(path);
}

std::vector<HttpRequest> LocalHttpServer::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int LocalHttpServer::UnusedPort()
{
    int port = 0;
    ::close(BoundSocket(port));
    return port;
}

void LocalHttpServer::Run()
{
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0)
            continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        Answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::Answer(int connection)
{
    // Read the request head; give up after two seconds of silence.
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
        pollfd readable{connection, POLLIN, 0};
        if (::poll(&readable, 1, 2000) <= 0)
            return;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        head.append(buffer, static_cast<size_t>(n));
    }
    HttpRequest request;
    const size_t path_start = head.find(' ');
    const size_t path_end = head.find(' ', path_start + 1);
    if (path_start == std::string::npos || path_end == std::string::npos)
        return;
    request.path = head.substr(path_start + 1, path_end - path_start - 1);
    const size_t agent = head.find("\r\nUser-Agent: ");
    if (agent != std::string::npos) {
        const size_t start = agent + 14;
        request.user_agent = head.substr(start, head.find("\r\n", start) - start);
    }

    HttpResponse response{404, "Not Found", "not here\n", true, {}, -1, false, 0};
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (const auto found = responses_.find(request.path); found != responses_.end())
            response = found->second;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
    reply += "Connection: close\r\nContent-Type: application/octet-stream\r\n";
    if (response.announced_length >= 0)
        reply += "Content-Length: " + std::to_string(response.announced_length) + "\r\n";
    else if (response.send_length && !response.endless)
        reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
    if (!response.location.empty())
        reply += "Location: " + response.location + "\r\n";
    reply += "\r\n";
    if (!SendAll(connection, reply))
        return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kStreamLimit_s);
    do {
        if (response.pause_ms > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(response.pause_ms));
        if (!SendAll(connection, response.body))
            return;
    } while (response.endless && !stop_ && std::chrono::steady_clock::now() < deadline);
}

} // namespace orvan::testing
