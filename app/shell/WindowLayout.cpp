/*
 * Computes the main window's panel rectangles from the client size, menu height, tool area state
 * and frame size, stacking them top to bottom and fitting the view panel inside the scroll box.
 */
#include "app/shell/WindowLayout.h"

#include <algorithm>

#include "core/Rounding.h"

namespace orvan {

WindowLayoutResult LayoutMainWindow(const WindowLayoutInput& in)
{
    WindowLayoutResult out;
    const int tool = in.toolAreaExpanded ? std::max(kToolAreaExpanded, in.expandedToolHeight) : kToolAreaCollapsed;
    const int menu = std::max(0, in.menuHeight);
    out.menuBar = QRect(0, 0, in.width, menu);
    out.toolArea = QRect(0, menu, in.width, tool);
    // The pages rectangle starts at 0,0, so it is relative to the tool area, and it is 3 pixels
    // shorter than that area.
    out.pages = QRect(0, 0, in.width, tool - 3);
    const int statusTop = in.height - kStatusLineHeight;
    out.scrollBox = QRect(0, menu + tool, in.width, std::max(0, statusTop - menu - tool));

    const int boxW = out.scrollBox.width();
    const int boxH = out.scrollBox.height();
    if (in.actualVideoSize) {
        const int w = in.frameWidth + 2;
        const int h = in.frameHeight + 2;
        out.viewPanel = QRect(std::max(0, (boxW - w) / 2), std::max(0, (boxH - h) / 2), w, h);
    } else {
        const int h = std::max(0, boxH - 20);
        // The width follows the frame's aspect from the box height. A 400-pixel box with 720x576
        // frames gives 400*720/576 = 500; a zero frame height gives width 0.
        const int w =
            in.frameHeight > 0 ? RoundHalfUp(static_cast<double>(boxH) * in.frameWidth / in.frameHeight) : 0;
        out.viewPanel = QRect((boxW - w) / 2, 10, w, h);
    }

    // Each field starts 2 pixels right of its separator and ends at the next one.
    const int messagesEnd = std::max(in.width - 120, 146);
    // For a width of 1000, messagesEnd is 880 and statusWidth is min(318, 367) = 318, so the
    // separators sit at 140, 460 and 880.
    const int statusWidth = std::min(318, (messagesEnd - 146) / 2);
    out.separators = {140, 142 + statusWidth, messagesEnd};
    out.statusLabels[0] = QRect(5, statusTop, 140 - 5, kStatusLineHeight);
    out.statusLabels[1] = QRect(142, statusTop, statusWidth, kStatusLineHeight);
    out.statusLabels[2] =
        QRect(out.separators[1] + 2, statusTop, messagesEnd - out.separators[1] - 2, kStatusLineHeight);
    out.statusLabels[3] = QRect(messagesEnd + 2, statusTop, 118, kStatusLineHeight);
    return out;
}

} // namespace orvan
