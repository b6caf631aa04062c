/*
 * Names session events and delivers them to listeners by id. Raise either hands delivery to the
 * executor or delivers at once. Deliver walks a copy of the listener list in the order the
 * listeners were added.
 */
#include "session/SessionEvent.h"

#include <algorithm>

namespace orvan {

const char* SessionEventName(SessionEvent event)
{
    switch (event) {
    case SessionEvent::VideoSizeChanged: return "video size changed";
    case SessionEvent::LayoutChanged: return "layout changed";
    case SessionEvent::VideoStopped: return "video stopped";
    case SessionEvent::SteppingStopped: return "stepping stopped";
    case SessionEvent::ScanFinished: return "scan finished";
    case SessionEvent::SaveRequested: return "save requested";
    case SessionEvent::MemoryReleased: return "memory released";
    }
    return "";
}

int SessionEventChannel::Listen(Listener listener)
{
    // Ids start at 1 and only grow, so an id removed by Forget is never handed out again.
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void SessionEventChannel::Forget(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SessionEventChannel::Raise(const SessionNotice& notice)
{
    if (executor_)
        executor_([this, notice] { Deliver(notice); });
    else
        Deliver(notice);
}

void SessionEventChannel::Deliver(const SessionNotice& notice)
{
    // A listener may add or remove listeners: the round goes over the list as it was.
    const std::vector<std::pair<int, Listener>> round = listeners_;
    // A listener forgotten during the round still hears this notice, and an empty listener is
    // skipped.
    for (const auto& [id, listener] : round)
        if (listener)
            listener(notice);
}

} // namespace orvan
