#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Reporter.h"

#include "export/ExportNumbers.h"
#include "export/ExportProgress.h"

namespace orvan {
namespace {

TEST(ExportNumbers, Colour15IsTheShortestTextOfFifteenDigits)
{
    const std::pair<double, const char*> cases[] = {
        {0.8, "0.8"}, {1.0, "1"}, {0.0, "0"}, {128.0 / 255.0, "0.501960784313725"},
        {48.0 / 255.0, "0.188235294117647"}, {-0.25, "-0.25"}, {1e-6, "1E-6"}, {2e15, "2E+15"},
        {123456789012345.0, "123456789012345"}, {0.00001, "0.00001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Colour15(value), text) << value;
}

TEST(ExportNumbers, Unit4HasFourDigitsAndTwoExponentDigits)
{
    const std::pair<double, const char*> cases[] = {
        {0.12345678, "0.1235"}, {-0.5, "-0.5"}, {1.0, "1"}, {0.0, "0"}, {1.5e-6, "1.5E-06"},
        {12346.0, "1.235E+04"}, {9999.0, "9999"}, {0.02380952, "0.02381"}, {2.5e-120, "2.5E-120"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(Unit4(value), text) << value;
}

TEST(ExportNumbers, SmallUnsignedIsPlainDecimal)
{
    for (const uint32_t v : {0u, 7u, 10u, 99u, 100u, 101u, 999u, 1000u, 65535u, 1234567u, 10000000u, 99999999u}) {
        char buf[16];
        EXPECT_EQ(std::string(buf, WriteSmallUnsigned(buf, v)), std::to_string(v));
    }
}

TEST(ExportProgress, RoundRatioRoundsHalvesToEven)
{
    EXPECT_EQ(ExportProgress::RoundRatio(25, 2), 12);
    EXPECT_EQ(ExportProgress::RoundRatio(75, 2), 38);
    EXPECT_EQ(ExportProgress::RoundRatio(100, 3), 33);
    EXPECT_EQ(ExportProgress::RoundRatio(200, 3), 67);
    EXPECT_EQ(ExportProgress::RoundRatio(0, 7), 0);
}

// Records each reported percent with the item the section was at.
struct ItemRecorder : SilentReporter {
    void ReportProgress(const std::string&, const std::string&, int percent) override
    {
        reports.emplace_back(item, percent);
    }
    int64_t item = -1;
    std::vector<std::pair<int64_t, int>> reports;
};

TEST(ExportProgress, ReportsEachChangeAtTheItemWhereItHappens)
{
    struct Case {
        int base, share;
        int64_t count;
        int cap;
        bool keep_last;
    };
    const Case cases[] = {
        {0, 25, 1, 100, true},     {0, 25, 2, 100, true},    {0, 100, 3, 100, false}, {50, 50, 7, 100, false},
        {75, 25, 100, 99, false},  {0, 25, 1000, 100, true}, {25, 25, 4, 100, true},  {0, 100, 200, 100, false},
        {0, 100, 201, 100, false}, {10, 0, 50, 100, false},  {0, 50, 99, 30, false},  {0, 100, 803720, 100, true},
        {0, 100, 0, 100, false},   {0, 3, 1000000, 100, true},
    };
    for (const Case& c : cases) {
        ItemRecorder r;
        ExportProgress progress(r);
        progress.Report("start", 0);
        progress.Section("section", c.base, c.share, c.count, c.keep_last);
        if (c.cap != 100)
            progress.Cap(c.cap);
        std::vector<std::pair<int64_t, int>> expected{{-1, 0}};
        int last = c.keep_last ? 0 : -1;
        for (int64_t i = 0; i < c.count; ++i) {
            r.item = i;
            progress.Step(i);
            int percent = c.base + static_cast<int>(ExportProgress::RoundRatio(i * c.share, c.count));
            percent = percent > c.cap ? c.cap : percent;
            if (percent != last)
                expected.emplace_back(i, last = percent);
        }
        EXPECT_EQ(r.reports, expected) << c.base << " " << c.share << " " << c.count;
    }
}

TEST(ExportProgress, FirstItemReachingIsTheSmallestSuchItem)
{
    for (int64_t count = 1; count <= 60; ++count) {
        for (int64_t share = 1; share <= 100; share += 3) {
            for (int64_t target = 1; target <= share; ++target) {
                int64_t j = 0;
                while (ExportProgress::RoundRatio(j * share, count) < target)
                    ++j;
                ASSERT_EQ(ExportProgress::FirstItemReaching(target, share, count), j)
                    << target << " " << share << " " << count;
            }
        }
    }
}

} // namespace
} // namespace orvan
