#pragma once
// Runs another downloader's copy on a thread of its own, so that the caller's thread (the
// window's) goes on with its own work meanwhile and a "Cancel" can reach the copy. The events
// still arrive on the caller's thread, in their order, before Copy returns; only Cancelled() is
// asked from the copying thread.

#include <functional>
#include <utility>

#include "core/Downloader.h"

namespace orvan::update {

class ThreadedDownloader : public Downloader {
public:
    // keep_going is called on the caller's thread about every poll_ms while a copy runs; the
    // window handles its pending events there.
    ThreadedDownloader(Downloader& inner, std::function<void()> keep_going, int poll_ms = 20)
        : inner_(inner), keep_going_(std::move(keep_going)), poll_ms_(poll_ms)
    {
    }

    // Returns once the inner copy has ended and all its events were handed on. An exception of
    // the inner copy is thrown here; one from an event or from keep_going stops the copy, waits
    // for its thread and is thrown on.
    void Copy(const DownloadItem& item, DownloadEvents& events) override;

private:
    Downloader& inner_;
    std::function<void()> keep_going_;
    int poll_ms_;
};

} // namespace orvan::update
