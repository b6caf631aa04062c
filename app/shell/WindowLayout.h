#pragma once
// Where LayoutMainWindow puts the panels of the main window, as plain rectangles: the menu bar
// at the top, the tool area under it (page control inside), the view scroll box, the view panel
// inside the scroll box, and the status line with its three separators at the bottom. The frame
// size and mouse position fields keep their widths; the status and message fields share the
// rest, the status field up to 318 pixels, so that no field ever covers another.

#include <array>

#include <QRect>

namespace orvan {

inline constexpr int kToolAreaExpanded = 141;
inline constexpr int kToolAreaCollapsed = 20;
inline constexpr int kStatusLineHeight = 20;

struct WindowLayoutInput {
    int width = 0, height = 0; // the window's client area
    int menuHeight = 0;        // the menu bar's height; 0 when it is hidden
    bool toolAreaExpanded = true;
    // The expanded tool area's height: 141, or more when a page's controls need more room.
    int expandedToolHeight = kToolAreaExpanded;
    bool actualVideoSize = false;
    int frameWidth = 720, frameHeight = 576;
};

struct WindowLayoutResult {
    QRect menuBar, toolArea, pages, scrollBox;
    QRect viewPanel;                   // inside the scroll box
    std::array<QRect, 4> statusLabels; // frame size, status, messages, mouse position
    std::array<int, 3> separators{};   // x of the three separators
};

WindowLayoutResult LayoutMainWindow(const WindowLayoutInput& in);

} // namespace orvan
