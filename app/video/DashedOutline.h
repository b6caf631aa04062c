#pragma once
// The scan area's outline: one-pixel black lines under white dashes in the dash-dot-dot rhythm
// of Qt's pen style (4 on, 2 off, 1 on, 2 off, 1 on, 2 off), so it shows on any background.
// Each edge is an opaque strip of those pixels drawn 1:1, which Qt copies row by row; stroking
// a dashed pen, Qt steps pixel by pixel and cost more than all other overlays together.

#include <QImage>
#include <QRectF>

class QPainter;

namespace orvan {

class DashedOutline {
public:
    // Outlines rect (in the painter's coordinates): the pixels on its edges, corners included.
    void Draw(QPainter& painter, const QRectF& rect);

private:
    QImage along_; // a horizontal edge, made again when its length changes
    QImage down_;  // a vertical edge
};

} // namespace orvan
