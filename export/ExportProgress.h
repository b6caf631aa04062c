#pragma once
// Progress and cancellation of one writer section. The percent of item i is
// base + round(i * share / count) (halves to even); it is reported only when it changes, the
// message loop is pumped at most every few milliseconds, and cancellation is tested per item.
// The percent is worked out again only at the item where it next changes, not per item.

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

#include "core/Reporter.h"

namespace orvan {

class ExportProgress {
public:
    explicit ExportProgress(Reporter& reporter) : reporter_(reporter) { last_pump_ = Clock::now(); }

    // ReportProgress(text, text, percent), remembered as the last reported value.
    void Report(const std::string& text, int percent);

    // Starts a section: items 0..count-1 report under caption within base..base+share.
    // keep_last: a percent equal to the last one reported before the section is not repeated.
    void Section(std::string caption, int base, int share, int64_t count, bool keep_last = false);
    // Caps the percent of the section (a value that would reach the cap is reported as cap).
    void Cap(int percent)
    {
        cap_ = percent;
        next_change_ = 0;
    }

    // Step for a loop that tests cancellation itself: reports and pumps only.
    void Tick(int64_t i)
    {
        if (i >= next_change_)
            Advance(i);
        if (++since_clock_check_ >= kClockCheckStride)
            MaybePump();
    }

    // After item i: reports a changed percent, pumps when due; true when cancel is requested.
    bool Step(int64_t i)
    {
        Tick(i);
        return reporter_.CancelRequested();
    }

    bool CancelRequested() const { return reporter_.CancelRequested(); }
    Reporter& reporter() { return reporter_; }

    // round(numerator / denominator) for numerator >= 0, denominator > 0, halves to even.
    static int64_t RoundRatio(int64_t numerator, int64_t denominator);
    // The first item j (0 <= j) with round(j * share / count) >= target, for share > 0, count > 0.
    static int64_t FirstItemReaching(int64_t target, int64_t share, int64_t count);

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kClockCheckStride = 64;
    static constexpr auto kPumpInterval = std::chrono::milliseconds(4);

    int PercentOf(int64_t i) const
    {
        int percent = base_ + (count_ > 0 ? static_cast<int>(RoundRatio(i * share_, count_)) : 0);
        return percent > cap_ ? cap_ : percent;
    }
    void Advance(int64_t i);
    void Emit(int percent);
    void MaybePump();

    Reporter& reporter_;
    std::string caption_;
    int base_ = 0;
    int share_ = 0;
    int64_t count_ = 0;
    int cap_ = 100;
    int last_ = -1;
    int last_reported_ = -1;
    int64_t next_change_ = 0; // the first item whose percent may differ from the last one seen
    int since_clock_check_ = 0;
    Clock::time_point last_pump_;
};

} // namespace orvan
