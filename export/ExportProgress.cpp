#include "export/ExportProgress.h"

namespace orvan {

int64_t ExportProgress::RoundRatio(int64_t numerator, int64_t denominator)
{
    const int64_t quotient = numerator / denominator;
    const int64_t twice_rest = 2 * (numerator % denominator);
    if (twice_rest > denominator || (twice_rest == denominator && (quotient & 1) != 0))
        return quotient + 1;
    return quotient;
}

void ExportProgress::Report(const std::string& text, int percent)
{
    reporter_.ReportProgress(text, text, percent);
    last_reported_ = percent;
}

void ExportProgress::Section(std::string caption, int base, int share, int64_t count, bool keep_last)
{
    caption_ = std::move(caption);
    base_ = base;
    share_ = share;
    count_ = count;
    cap_ = 100;
    last_ = keep_last ? last_reported_ : -1;
}

void ExportProgress::Emit(int percent)
{
    last_ = percent;
    Report(caption_, percent);
}

void ExportProgress::MaybePump()
{
    since_clock_check_ = 0;
    const Clock::time_point now = Clock::now();
    if (now - last_pump_ < kPumpInterval)
        return;
    last_pump_ = now;
    reporter_.PumpMessages();
}

} // namespace orvan
