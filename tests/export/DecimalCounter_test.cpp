#include <gtest/gtest.h>

#include <string>

#include "export/DecimalCounter.h"

namespace orvan {
namespace {

std::string Text(const DecimalCounter& counter)
{
    char buf[DecimalCounter::kTextBytes];
    return std::string(buf, counter.Put(buf));
}

TEST(DecimalCounter, CountsLikeTheNumbersItStandsFor)
{
    // Runs across every carry: single digits, 9 -> 10, the eight-digit word's limit and beyond.
    for (const uint64_t start : {0ull, 1ull, 95ull, 99990ull, 99999990ull, 999999990ull, 4294967290ull,
                                 99999999999999990ull}) {
        DecimalCounter counter(start);
        for (uint64_t v = start; v < start + 25; ++v) {
            ASSERT_EQ(Text(counter), std::to_string(v));
            char buf[DecimalCounter::kTextBytes];
            const char* end = counter.PutNext(buf);
            ASSERT_EQ(std::string(static_cast<const char*>(buf), end), std::to_string(v));
        }
    }
    DecimalCounter counter(0);
    for (uint64_t v = 0; v < 200000; ++v) {
        ASSERT_EQ(Text(counter), std::to_string(v));
        counter.Increment();
    }
}

} // namespace
} // namespace orvan
