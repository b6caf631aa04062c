#pragma once
// Passes everything on to another reporter and keeps the last text of the message field, which
// is where the core puts the reason of a failed file operation.

#include <string>

#include "core/Reporter.h"

namespace orvan {

class StatusKeepingReporter : public Reporter {
public:
    explicit StatusKeepingReporter(Reporter& inner) : inner_(inner) {}
    void ShowStatus(StatusField field, const std::string& text) override
    {
        if (field == StatusField::AppMessage)
            last_ = text;
        inner_.ShowStatus(field, text);
    }
    void BeginProgress() override { inner_.BeginProgress(); }
    void ReportProgress(const std::string& t, const std::string& m, int p) override { inner_.ReportProgress(t, m, p); }
    void EndProgress() override { inner_.EndProgress(); }
    bool CancelRequested() const override { return inner_.CancelRequested(); }
    void ClearCancel() override { inner_.ClearCancel(); }
    void PumpMessages() override { inner_.PumpMessages(); }
    MessageAnswer Ask(MessageKind k, const std::string& t, MessageButtons b) override { return inner_.Ask(k, t, b); }
    void Pause(int ms) override { inner_.Pause(ms); }
    const std::string& LastStatus() const { return last_; }

private:
    Reporter& inner_;
    std::string last_;
};

} // namespace orvan
