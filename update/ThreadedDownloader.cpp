#include "update/ThreadedDownloader.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orvan::update {
namespace {

using Event = std::function<void(DownloadEvents&)>;

// Collects the events of the copying thread for the caller's thread.
class Relay : public DownloadEvents {
public:
    explicit Relay(const DownloadEvents& caller) : caller_(caller) {}

    bool Cancelled() const override { return abandoned_ || caller_.Cancelled(); }
    void OnProgress(int file_index, int64_t bytes_so_far, int64_t total_bytes) override
    {
        Post([=](DownloadEvents& e) { e.OnProgress(file_index, bytes_so_far, total_bytes); });
    }
    void OnDone() override
    {
        Post([](DownloadEvents& e) { e.OnDone(); });
    }
    void OnConnectError() override
    {
        Post([](DownloadEvents& e) { e.OnConnectError(); });
    }
    void OnError(int code) override
    {
        Post([=](DownloadEvents& e) { e.OnError(code); });
    }
    void OnErrorInfo(int code, const std::string& text) override
    {
        Post([=](DownloadEvents& e) { e.OnErrorInfo(code, text); });
    }

    // Called by the copying thread as its last act.
    void Finish(std::exception_ptr error)
    {
        std::lock_guard lock(mutex_);
        error_ = std::move(error);
        finished_ = true;
        wake_.notify_one();
    }
    // Waits up to poll_ms for events and hands them to events. True when the copy has ended and
    // every one of its events was handed on.
    bool Deliver(DownloadEvents& events, int poll_ms)
    {
        std::vector<Event> batch;
        bool finished = false;
        {
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(poll_ms),
                           [this] { return finished_ || !queue_.empty(); });
            batch.swap(queue_);
            finished = finished_;
        }
        for (const Event& event : batch)
            event(events);
        return finished;
    }
    // The caller stops listening: the copy is told to stop and its further events are dropped.
    void Abandon() { abandoned_ = true; }
    std::exception_ptr Error()
    {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    void Post(Event event)
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(event));
        wake_.notify_one();
    }

    const DownloadEvents& caller_;
    std::atomic<bool> abandoned_{false};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Event> queue_;
    bool finished_ = false;
    std::exception_ptr error_;
};

} // namespace

void ThreadedDownloader::Copy(const DownloadItem& item, DownloadEvents& events)
{
    Relay relay(events);
    std::thread copying([&] {
        std::exception_ptr error;
        try {
            inner_.Copy(item, relay);
        } catch (...) {
            error = std::current_exception();
        }
        relay.Finish(std::move(error));
    });
    try {
        while (!relay.Deliver(events, poll_ms_))
            if (keep_going_)
                keep_going_();
    } catch (...) {
        relay.Abandon();
        copying.join();
        throw;
    }
    copying.join();
    if (const std::exception_ptr error = relay.Error())
        std::rethrow_exception(error);
}

} // namespace orvan::update
