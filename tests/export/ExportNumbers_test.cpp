#include <gtest/gtest.h>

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

} // namespace
} // namespace orvan
