#pragma once
// Records every session event by its name ("video size changed", "video stopped", ...), with its
// payload, for tests that check what a command told.

#include <algorithm>
#include <string>
#include <vector>

#include "session/Scanner.h"
#include "session/SessionEvent.h"

namespace orvan::testing {

class RecordingEvents {
public:
    explicit RecordingEvents(Scanner& scanner)
        : listening_(scanner.events, [this](const SessionNotice& notice) {
              calls.push_back(SessionEventName(notice.event));
              notices.push_back(notice);
          })
    {
    }

    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    std::vector<std::string> calls;
    std::vector<SessionNotice> notices;

private:
    SessionListening listening_;
};

} // namespace orvan::testing
