#include "cli/TerminalReporter.h"

#include <unistd.h>

#include <cstdio>

namespace orvan::cli {

TerminalReporter::TerminalReporter(bool quiet, MessageAnswer defaultAnswer)
    : quiet_(quiet), tty_(isatty(STDERR_FILENO) != 0), defaultAnswer_(defaultAnswer)
{
}

void TerminalReporter::ShowStatus(StatusField field, const std::string& text)
{
    if (quiet_ || tty_ || field == StatusField::MousePosition || field == StatusField::FrameSize)
        return;
    std::fprintf(stderr, "%s\n", text.c_str());
}

void TerminalReporter::BeginProgress()
{
    lastPercent_ = -1;
}

void TerminalReporter::ReportProgress(const std::string&, const std::string& message, int percent)
{
    if (quiet_ || !tty_ || percent == lastPercent_)
        return;
    lastPercent_ = percent;
    barShown_ = true;
    const int filled = percent < 0 ? 0 : (percent > 100 ? 30 : percent * 30 / 100);
    std::fprintf(stderr, "\r%-40.40s [%.*s%*s] %3d%%", message.c_str(), filled,
                 "##############################", 30 - filled, "", percent);
    std::fflush(stderr);
}

void TerminalReporter::EndProgress()
{
    if (barShown_)
        std::fprintf(stderr, "\r%*s\r", 80, "");
    barShown_ = false;
}

MessageAnswer TerminalReporter::Ask(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    EndProgress();
    const char* label = "";
    switch (kind) {
    case MessageKind::Error: label = "error: "; ++failures_; break;
    case MessageKind::Warning: label = "warning: "; ++failures_; break;
    case MessageKind::Information: label = ""; break;
    case MessageKind::Confirmation: label = "question: "; break;
    case MessageKind::Plain: label = ""; break;
    }
    std::fprintf(stderr, "%s%s\n", label, text.c_str());
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : defaultAnswer_;
}

} // namespace orvan::cli
