#include "surface/ClipLimits.h"

namespace orvan {

ClipLimits ResetClipLimits(int32_t frameWidth, int32_t frameHeight)
{
    return {0, frameHeight, -frameWidth, frameWidth, 0, frameWidth};
}

int32_t* ClipLimitOfSide(ClipLimits& limits, ClipSide side)
{
    switch (side) {
    case ClipSide::Top:
        return &limits.RowMin;
    case ClipSide::Bottom:
        return &limits.RowMax;
    case ClipSide::Back:
        return &limits.ZMin;
    case ClipSide::Front:
        return &limits.ZMax;
    case ClipSide::Left:
        return &limits.ColMin;
    case ClipSide::Right:
        return &limits.ColMax;
    case ClipSide::Reset:
        break;
    }
    return nullptr;
}

void SelectClipSide(ClipLimits& limits, ClipSlider& slider, ClipSide side, int32_t frameWidth,
                    int32_t frameHeight)
{
    switch (side) {
    case ClipSide::Top:
    case ClipSide::Bottom:
        slider.Max = frameHeight; // the minimum stays as it is
        break;
    case ClipSide::Back:
    case ClipSide::Front:
        slider.Min = -frameWidth;
        slider.Max = frameWidth;
        break;
    case ClipSide::Left:
    case ClipSide::Right:
        slider.Max = frameWidth;
        break;
    case ClipSide::Reset:
        limits = ResetClipLimits(frameWidth, frameHeight);
        break;
    }
    slider.Side = side;
    if (const int32_t* limit = ClipLimitOfSide(limits, side))
        slider.Position = *limit;
}

std::string SetClipPosition(ClipLimits& limits, ClipSlider& slider, int32_t position)
{
    slider.Position = position;
    if (int32_t* limit = ClipLimitOfSide(limits, slider.Side))
        *limit = position;
    return "Clip " + std::to_string(position);
}

} // namespace orvan
