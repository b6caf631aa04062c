#include "core/TextTokenReader.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

TEST(TextTokenReader, ReadsTokensAcrossAnyLineEnd)
{
    for (const char* text : {"1 2\r\n3 x y\r\n4", "1 2\n3 x y\n4", "1 2\r3 x y\r4"}) {
        TextTokenReader r(text);
        int32_t a = 0, b = 0, c = 0, d = 0;
        ASSERT_TRUE(r.ReadInt(a));
        ASSERT_TRUE(r.ReadInt(b));
        r.NextLine();
        ASSERT_TRUE(r.ReadInt(c));
        EXPECT_EQ(r.RestOfLine(), " x y");
        EXPECT_EQ(r.Line(), 3);
        ASSERT_TRUE(r.ReadInt(d));
        EXPECT_EQ(a + b + c + d, 10) << text;
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(TextTokenReader, ExplainsWhatFailedAndWhere)
{
    TextTokenReader r("1\r\n2.5 oops\r\n");
    int32_t i = 0;
    double v = 0;
    ASSERT_TRUE(r.ReadInt(i));
    EXPECT_FALSE(r.ReadInt(i, "frame width"));
    EXPECT_EQ(r.Error(), "line 2: expected frame width, found \"2.5\"");
    EXPECT_FALSE(r.ReadReal(v, "depth"));
    EXPECT_EQ(r.Error(), "line 2: expected depth, found \"oops\"");
    EXPECT_FALSE(r.ReadReal(v, "depth"));
    EXPECT_EQ(r.Error(), "line 3: expected depth, found the end of the file");
}

} // namespace
} // namespace orvan
