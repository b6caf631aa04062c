#pragma once
// Records every session event as a short text ("draw", "free", "clip", "stop sound", "points",
// "line N", "stop stepping", "relayout", "texture"), for tests that check what a command asked for.

#include <algorithm>
#include <string>
#include <vector>

#include "session/SessionEvents.h"

namespace orvan::testing {

class RecordingEvents : public SessionEvents {
public:
    void DrawAngleIndicators() override { calls.push_back("draw"); }
    void FreeAngleIndicators() override { calls.push_back("free"); }
    void ResetClipLimits() override { calls.push_back("clip"); }
    void StopAlertSound() override { calls.push_back("stop sound"); }
    void RenderPoints() override { calls.push_back("points"); }
    void ResizeLineWork(int32_t entries) override { calls.push_back("line " + std::to_string(entries)); }
    void StopFrameStepping() override { calls.push_back("stop stepping"); }
    void Relayout() override { calls.push_back("relayout"); }

    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
    // The calls other than those named, in order.
    std::vector<std::string> Without(const std::vector<std::string>& names) const
    {
        std::vector<std::string> kept;
        for (const auto& c : calls)
            if (std::find(names.begin(), names.end(), c) == names.end())
                kept.push_back(c);
        return kept;
    }

    std::vector<std::string> calls;
};

} // namespace orvan::testing
