#include "update/TerminalCheck.h"

#include "update/ScoutSettings.h"
#include "update/ScoutTexts.h"
#include "update/VersionCheck.h"

namespace orvan::update {
namespace {

class TerminalBoxes : public MessageBoxes {
public:
    TerminalBoxes(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
    void Show(BoxKind kind, const std::string& text) override
    {
        (kind == BoxKind::Error || kind == BoxKind::Warning ? err_ : out_) << text << "\n";
    }

private:
    std::ostream& out_;
    std::ostream& err_;
};

// The labels are printed once the check is over; progress and waits mean nothing here.
class TerminalView : public ScoutView {
public:
    void SetNotice(const std::string& text) override { notice = text; }
    void SetRelease(const std::string& text) override { release = text; }
    void SetProgress(int) override {}
    void ShowProgressBar() override {}
    void Wait(int) override {}
    void Close() override {}

    std::string notice;
    std::string release;
};

} // namespace

int RunTerminalCheck(ScoutSession& session, Downloader& downloader, std::ostream& out, std::ostream& err)
{
    TerminalBoxes boxes(out, err);
    TerminalView view;
    if (IsPlainHttpAddress(session.server))
        err << kPlainHttpWarning << "\n";
    const CheckResult result = RunVersionCheck(session, downloader, view, boxes);
    switch (result.outcome) {
    case CheckOutcome::UpToDate:
        out << kUpToDate << "\n";
        return kExitUpToDate;
    case CheckOutcome::UpdateAvailable:
        out << view.release << "\n";
        if (!view.notice.empty())
            out << view.notice << "\n";
        return kExitUpdateAvailable;
    case CheckOutcome::NoVersionFile:
    case CheckOutcome::Unreadable:
    case CheckOutcome::Failed:
    case CheckOutcome::Cancelled:
        if (!result.detail.empty())
            err << "(" << result.detail << ")\n";
        return kExitFailure;
    }
    return kExitFailure;
}

} // namespace orvan::update
