#pragma once
// A reporter that passes every call on to another; a subclass changes what it needs (keeping
// the last message, muting the status line) and leaves the rest as the inner reporter does it.

#include <string>

#include "core/Reporter.h"

namespace orvan {

class ForwardingReporter : public Reporter {
public:
    explicit ForwardingReporter(Reporter& inner) : inner_(inner) {}
    void ShowStatus(StatusField field, const std::string& text) override { inner_.ShowStatus(field, text); }
    void BeginProgress() override { inner_.BeginProgress(); }
    void ReportProgress(const std::string& t, const std::string& m, int p) override { inner_.ReportProgress(t, m, p); }
    void EndProgress() override { inner_.EndProgress(); }
    bool CancelRequested() const override { return inner_.CancelRequested(); }
    void ClearCancel() override { inner_.ClearCancel(); }
    void PumpMessages() override { inner_.PumpMessages(); }
    MessageAnswer Ask(MessageKind k, const std::string& t, MessageButtons b) override { return inner_.Ask(k, t, b); }
    void Pause(int ms) override { inner_.Pause(ms); }

protected:
    Reporter& inner_;
};

} // namespace orvan
