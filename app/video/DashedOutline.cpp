#include "app/video/DashedOutline.h"

#include <QPainter>

#include "app/video/OverlayImage.h"

namespace orvan {
namespace {

constexpr int kPeriod = 12;
constexpr bool kOn[kPeriod] = {true, true, true, true, false, false, true, false, false, true, false, false};

// An edge of length pixels, along x (horizontal) or y, its dashes starting at its first pixel.
void MakeEdge(QImage& edge, int length, bool horizontal)
{
    const QSize size = horizontal ? QSize(length, 1) : QSize(1, length);
    if (edge.size() == size)
        return;
    edge = QImage(size, QImage::Format_RGB32);
    for (int i = 0; i < length; ++i)
        edge.setPixel(horizontal ? i : 0, horizontal ? 0 : i,
                      kOn[i % kPeriod] ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
}

} // namespace

void DashedOutline::Draw(QPainter& painter, const QRectF& rect)
{
    // The corners' pixels: the edges run from the first to the last, both included.
    const QRect corners = DeviceRect(painter.transform(), rect.normalized());
    const int x0 = corners.left();
    const int y0 = corners.top();
    const int x1 = x0 + corners.width();
    const int y1 = y0 + corners.height();
    MakeEdge(along_, x1 - x0 + 1, true);
    MakeEdge(down_, y1 - y0 + 1, false);
    painter.save();
    painter.resetTransform();
    painter.setOpacity(1.0);
    painter.drawImage(QPoint(x0, y0), along_);
    painter.drawImage(QPoint(x0, y1), along_);
    painter.drawImage(QPoint(x0, y0), down_);
    painter.drawImage(QPoint(x1, y0), down_);
    painter.restore();
}

} // namespace orvan
