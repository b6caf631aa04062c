// The threaded downloader: the copy runs on another thread while the caller's thread keeps
// going; events reach the caller on its own thread, in order; cancelling and failures cross
// between the threads.
#include "update/ThreadedDownloader.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace orvan::update {
namespace {

using Clock = std::chrono::steady_clock;

// Waits (bounded) until ready() holds.
template <class F> bool WaitFor(F&& ready)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!ready()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A copy that waits for the caller to have kept going a few times, then reports, unless it is
// cancelled first.
class PatientDownloader : public Downloader {
public:
    explicit PatientDownloader(const std::atomic<int>& keep_going_calls) : keep_going_calls_(keep_going_calls)
    {
    }
    void Copy(const DownloadItem&, DownloadEvents& events) override
    {
        thread = std::this_thread::get_id();
        if (!WaitFor([&] { return keep_going_calls_ >= 3 || events.Cancelled(); }))
            throw std::runtime_error("the caller never kept going");
        if (events.Cancelled()) {
            saw_cancel = true;
            return;
        }
        if (fail)
            throw std::runtime_error("no folder");
        for (int64_t i = 1; i <= 100; ++i)
            events.OnProgress(0, i, 100);
        events.OnErrorInfo(404, "Not Found");
        events.OnDone();
        // Waits until the caller drops its events (after a failing event) or gives up.
        if (wait_for_cancel_at_end)
            saw_cancel = WaitFor([&] { return events.Cancelled(); });
    }
    const std::atomic<int>& keep_going_calls_;
    std::thread::id thread;
    bool fail = false;
    bool wait_for_cancel_at_end = false;
    std::atomic<bool> saw_cancel{false};
};

class RecordingEvents : public DownloadEvents {
public:
    void OnProgress(int, int64_t bytes_so_far, int64_t) override
    {
        Record("progress " + std::to_string(bytes_so_far));
        if (throw_at_progress == bytes_so_far)
            throw std::runtime_error("a box failed");
    }
    void OnDone() override { Record("done"); }
    void OnConnectError() override { Record("connect error"); }
    void OnError(int code) override { Record("error " + std::to_string(code)); }
    void OnErrorInfo(int code, const std::string& text) override
    {
        Record("error info " + std::to_string(code) + " " + text);
    }
    bool Cancelled() const override { return cancel; }

    void Record(const std::string& what)
    {
        seen.push_back(what);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    std::atomic<bool> cancel{false};
    int64_t throw_at_progress = -1;
};

class ThreadedDownloaderTest : public ::testing::Test {
protected:
    std::atomic<int> keep_going_calls_{0};
    PatientDownloader inner_{keep_going_calls_};
    RecordingEvents events_;
};

TEST_F(ThreadedDownloaderTest, EventsReachTheCallerInOrderWhileItKeepsGoing)
{
    ThreadedDownloader downloader(
        inner_, [this] { ++keep_going_calls_; }, 1);
    downloader.Copy({"http://h/a.bin", "folder"}, events_);
    EXPECT_NE(inner_.thread, std::this_thread::get_id());
    EXPECT_GE(keep_going_calls_, 3);
    ASSERT_EQ(events_.seen.size(), 102u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(events_.seen[static_cast<size_t>(i)], "progress " + std::to_string(i + 1));
    EXPECT_EQ(events_.seen[100], "error info 404 Not Found");
    EXPECT_EQ(events_.seen[101], "done");
    for (const std::thread::id id : events_.threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ThreadedDownloaderTest, CancelFromTheCallerReachesTheCopy)
{
    // The caller cancels on its first turn (a "Cancel" click handled while the copy runs).
    ThreadedDownloader downloader(
        inner_, [this] { events_.cancel = true; }, 1);
    downloader.Copy({"http://h/a.bin", "folder"}, events_);
    EXPECT_TRUE(inner_.saw_cancel);
    EXPECT_TRUE(events_.seen.empty());
}

TEST_F(ThreadedDownloaderTest, FailuresCrossToTheCaller)
{
    // The copy's exception is thrown on the caller's thread.
    inner_.fail = true;
    ThreadedDownloader downloader(
        inner_, [this] { ++keep_going_calls_; }, 1);
    EXPECT_THROW(downloader.Copy({"http://h/a.bin", "folder"}, events_), std::runtime_error);

    // An event that throws stops the copy, which is waited for, and the exception goes on.
    inner_.fail = false;
    inner_.wait_for_cancel_at_end = true;
    events_.throw_at_progress = 50;
    EXPECT_THROW(downloader.Copy({"http://h/a.bin", "folder"}, events_), std::runtime_error);
    EXPECT_TRUE(inner_.saw_cancel);
    EXPECT_EQ(events_.seen.back(), "progress 50");
}

} // namespace
} // namespace orvan::update
