#pragma once
// The video display: the newest analysed frame scaled to the panel (aspect kept), and over it
// what the session's overlay state lists: the scan area, its corner handles, the picked points
// and lines, the markers, the laser dots of a paused session, the histogram with its labels, the
// ten angle indicator pictures and the hover label. Mouse and wheel positions are turned into
// video pixels whatever the panel size; Ctrl, Shift and Alt are read from the keyboard at the
// event. Alt + right click is kept from the view panels' context menu: its release cancels the
// marker picking, and an open menu would take that release. A double click switches the view panels; as the picture-in-picture the display can be
// dragged around the panel.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QStaticText>
#include <QWidget>

#include "app/video/DashedOutline.h"
#include "app/video/FrameMailbox.h"
#include "session/VideoMouse.h"

class QPainter;

namespace orvan {

class Acquisition;

// The parts of outer that inner leaves uncovered: the bars above, below, left and right of it
// (empty where inner reaches the edge; all of outer when they do not meet).
std::array<QRect, 4> BarsAround(const QRect& outer, const QRect& inner);

// The font and string of a text overlay, made again only when the overlay's values change (the
// labels are drawn with every frame, and a static text keeps its layout between draws, where
// drawing a string shapes it again each time). The pixel size is at least 6.
class OverlayText {
public:
    const OverlayText& For(const std::string& fontFamily, int pixelSize, bool bold,
                           const std::string& content);
    // Draws the text with its baseline starting at baseline, in the painter's font and pen.
    void Draw(QPainter& painter, QPointF baseline) const;
    QFont font;
    QString string;
    QStaticText layout;
    qreal ascent = 0.0;

private:
    std::string family_;
    std::string text_;
    int pixelSize_ = 0;
    bool bold_ = false;
    bool valid_ = false;
};

class VideoDisplay : public QWidget {
    Q_OBJECT
public:
    explicit VideoDisplay(Acquisition& acquisition, QWidget* parent = nullptr);
    ~VideoDisplay() override;

    // The frame to show next; the previous one goes back to the mailbox.
    void Show(std::unique_ptr<MailFrame> frame);
    // No source any more: the display goes black.
    void Clear();
    bool HasFrame() const { return frame_ != nullptr; }

    // Where the frame is drawn inside the widget, and the mapping of widget points to video
    // pixels (clamped into the frame).
    QRect FrameRect() const;
    QPoint ToVideo(QPointF widgetPoint) const;
    QPointF ToWidget(QPointF videoPoint) const;

    // "Full Screen Video Without Menu": the video alone on the screen; Escape returns.
    void EnterFullScreen();
    void LeaveFullScreen();
    bool FullScreen() const { return fullScreen_; }

    // Frames painted and the delay from delivery to paint of each, for the benchmark.
    int64_t FramesPainted() const { return painted_; }
    std::vector<double>& Latencies_ms() { return latencies_ms_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VideoMouseEvent MouseEvent(QPointF position, Qt::MouseButton button,
                               Qt::KeyboardModifiers modifiers) const;
    bool IsPictureInPicture() const;
    void PaintOverlays(QPainter& painter);
    void PaintIndicators(QPainter& painter);
    void PaintHistogram(QPainter& painter);

    Acquisition& acquisition_;
    std::unique_ptr<MailFrame> frame_;
    QImage image_; // wraps frame_'s pixels, no copy
    std::vector<QImage> indicatorImages_;
    std::vector<const void*> indicatorSources_;
    std::vector<QImage> indicatorsScaled_; // each at its size on the panel
    QImage histogramScaled_;               // the histogram picture at its size on the panel
    DashedOutline areaOutline_;
    std::array<OverlayText, 2> histogramTexts_;
    OverlayText hoverText_;
    bool fullScreen_ = false;
    QPointer<QWidget> homeParent_;
    QPoint pipPress_;
    bool pipDragging_ = false;
    int64_t painted_ = 0;
    bool paintPending_ = false;
    std::chrono::steady_clock::time_point shownDelivered_;
    std::vector<double> latencies_ms_;
};

} // namespace orvan
