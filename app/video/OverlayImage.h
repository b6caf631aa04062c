#pragma once
// Image overlays (histogram, angle indicators) over the scaled frame. Qt blends a picture that
// it scales and fades in the same draw pixel by pixel; scaled first to its size on the panel and
// then drawn 1:1, the same fade takes Qt's vector path, several times faster.

#include <QImage>
#include <QRect>
#include <QRectF>

class QPainter;
class QTransform;

namespace orvan {

// Where a rectangle in video pixels lands on the paint device (edges rounded to whole pixels).
QRect DeviceRect(const QTransform& toDevice, const QRectF& videoRect);

// picture scaled to size, each pixel taken from the picture pixel under its centre. scaled is
// written in place when it already has that size and format.
void ScaleNearest(const QImage& picture, QSize size, QImage& scaled);

// Draws picture over videoRect (video pixels, under the painter's transform) with the opacity.
// scaled keeps the picture at its size on the panel between calls; it is scaled again when the
// picture changed since the last call or the size on the panel did.
void DrawOverlayImage(QPainter& painter, const QImage& picture, const QRect& videoRect, double opacity,
                      QImage& scaled, bool pictureChanged);

} // namespace orvan
