#include "acquire/VideoAdjust.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace orvan {
namespace {

// A 3 x 2 frame with a stride wider than the rows; pixel (x, y) = B x, G y, R x+y*3 (times 40).
struct TinyFrame {
    static constexpr int32_t w = 3, h = 2, stride = 16;
    std::vector<uint8_t> px = std::vector<uint8_t>(stride * h, 0xEE);
    TinyFrame()
    {
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint8_t* p = At(x, y);
                p[0] = static_cast<uint8_t>(40 * x);
                p[1] = static_cast<uint8_t>(40 * y);
                p[2] = static_cast<uint8_t>(40 * (x + y * 3));
                p[3] = 255;
            }
    }
    uint8_t* At(int32_t x, int32_t y) { return px.data() + y * stride + x * 4; }
    std::array<uint8_t, 4> Px(int32_t x, int32_t y) { return {At(x, y)[0], At(x, y)[1], At(x, y)[2], At(x, y)[3]}; }
    void Apply(const VideoAdjust& a) { ApplyVideoAdjust(a, px.data(), w, h, stride); }
};

TEST(VideoAdjust, IdentityChangesNothing)
{
    TinyFrame f;
    const auto before = f.px;
    f.Apply({});
    EXPECT_EQ(f.px, before);
}

TEST(VideoAdjust, FlipsMovePixelsAndKeepPadding)
{
    TinyFrame f;
    const auto corner = f.Px(0, 0);
    const auto far = f.Px(2, 1);
    VideoAdjust a;
    a.FlipHorz = true;
    a.FlipVert = true;
    f.Apply(a);
    EXPECT_EQ(f.Px(2, 1), corner);
    EXPECT_EQ(f.Px(0, 0), far);
    EXPECT_EQ(f.px[12], 0xEE); // padding past the row untouched
}

TEST(VideoAdjust, ToneCurve)
{
    const struct {
        int32_t brightness, contrast;
        bool invert;
        uint8_t in, out;
    } cases[] = {
        {255, 0, false, 10, 255}, {-255, 0, false, 250, 0},  {20, 0, false, 100, 120},
        {0, 127, false, 192, 255}, {0, 127, false, 100, 72}, {0, -127, false, 10, 128},
        {0, 0, true, 10, 245},    {10, 0, true, 10, 235},
    };
    for (const auto& c : cases) {
        std::array<uint8_t, 4> px{c.in, c.in, c.in, 7};
        VideoAdjust a;
        a.Brightness = c.brightness;
        a.Contrast = c.contrast;
        a.Invert = c.invert;
        ApplyVideoAdjust(a, px.data(), 1, 1, 4);
        EXPECT_EQ(px[0], c.out) << c.brightness << " " << c.contrast << " " << int(c.in);
        EXPECT_EQ(px[2], c.out);
        EXPECT_EQ(px[3], 7); // alpha kept
    }
}

TEST(VideoAdjust, GreyAndDeinterlace)
{
    std::array<uint8_t, 4 * 3> col{0, 0, 255, 255, 0, 0, 0, 255, 100, 100, 100, 255}; // 1 x 3: red, black, grey
    VideoAdjust a;
    a.Grey = true;
    ApplyVideoAdjust(a, col.data(), 1, 3, 4);
    EXPECT_EQ(col[0], 77);
    EXPECT_EQ(col[1], 77);
    EXPECT_EQ(col[8], 100);

    std::array<uint8_t, 4 * 4> rows{10, 10, 10, 255, 0, 0, 0, 255, 30, 30, 30, 255, 99, 99, 99, 255};
    VideoAdjust d;
    d.Deinterlace = DeinterlaceMode::Blend;
    ApplyVideoAdjust(d, rows.data(), 1, 4, 4);
    EXPECT_EQ(rows[4], 20); // mean of rows 0 and 2
    EXPECT_EQ(rows[12], 30); // last odd row repeats the row above
}

} // namespace
} // namespace orvan
