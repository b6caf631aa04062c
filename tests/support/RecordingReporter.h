#pragma once
// A Reporter for tests: records every status text, progress step and message box, answers
// questions from a script and can request cancellation after a given number of pumps.

#include <deque>
#include <string>
#include <vector>

#include "core/Reporter.h"

namespace orvan::testing {

struct RecordedMessage {
    MessageKind kind;
    std::string text;
    MessageButtons buttons;
};

struct RecordedProgress {
    std::string title;
    std::string message;
    int percent;
};

class RecordingReporter : public Reporter {
public:
    void ShowStatus(StatusField field, const std::string& text) override
    {
        status.push_back({field, text});
    }
    void BeginProgress() override { ++begins; }
    void ReportProgress(const std::string& title, const std::string& message, int percent) override
    {
        progress.push_back({title, message, percent});
    }
    void EndProgress() override { ++ends; }
    bool CancelRequested() const override { return cancel; }
    void ClearCancel() override { cancel = false; }
    void PumpMessages() override
    {
        ++pumps;
        if (cancelAfterPumps >= 0 && pumps >= cancelAfterPumps)
            cancel = true;
    }
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override
    {
        messages.push_back({kind, text, buttons});
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    void Pause(int duration_ms) override { pauses.push_back(duration_ms); }

    // Last text shown in a field, or "" when none.
    std::string LastStatus(StatusField field) const
    {
        for (auto it = status.rbegin(); it != status.rend(); ++it)
            if (it->first == field)
                return it->second;
        return {};
    }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : messages)
            texts.push_back(m.text);
        return texts;
    }

    std::vector<std::pair<StatusField, std::string>> status;
    std::vector<RecordedProgress> progress;
    std::vector<RecordedMessage> messages;
    std::vector<int> pauses;
    std::deque<MessageAnswer> answers; // scripted answers, in order
    int begins = 0;
    int ends = 0;
    int pumps = 0;
    int cancelAfterPumps = -1; // request cancel on this pump (-1: never)
    bool cancel = false;
};

} // namespace orvan::testing
