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

int64_t ExportProgress::FirstItemReaching(int64_t target, int64_t share, int64_t count)
{
    if (target <= 0)
        return 0;
    // round(j * share / count) >= target  <=>  2 j share > (2 target - 1) count, or equal with
    // the half rounded up to an even target.
    const int64_t numerator = (2 * target - 1) * count;
    const int64_t denominator = 2 * share;
    const int64_t j = numerator / denominator;
    return numerator % denominator == 0 && target % 2 == 0 ? j : j + 1;
}

void ExportProgress::Advance(int64_t i)
{
    const int percent = PercentOf(i);
    if (percent != last_)
        Emit(percent);
    if (percent >= cap_ || count_ <= 0 || share_ == 0)
        next_change_ = std::numeric_limits<int64_t>::max();
    else if (share_ < 0)
        next_change_ = i + 1;
    else
        next_change_ = FirstItemReaching(percent - base_ + 1, share_, count_);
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
    next_change_ = 0;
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
