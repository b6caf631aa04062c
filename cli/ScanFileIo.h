#pragma once
// Scan and model files for the commands: chosen by extension, with the reason of a failure
// (the core shows it in the status line) handed back for the terminal.

#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan::cli {

enum class ScanFileKind { None, Scan, Model };

// ".osc"/".OSC" is a scan file, ".omd"/".OMD" a model file; other extensions are neither.
ScanFileKind KindOfPath(const std::string& path);

// Passes everything on to another reporter and keeps the last text of the message field.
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
    void Pause(int) override {} // no waits to show a progress bar on the terminal
    const std::string& LastStatus() const { return last_; }

private:
    Reporter& inner_;
    std::string last_;
};

// Loads a scan or model file into scanner. False with error set (the status text).
bool LoadScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);
// Builds the thumbnail and saves the scan as a scan or model file, by extension.
bool SaveScanOrModel(const std::string& path, Scanner& scanner, Reporter& reporter, std::string& error);

} // namespace orvan::cli
