/*
 * Maps video rectangles to device pixels and draws overlay pictures 1:1 in device space.
 * DrawOverlayImage finds the target with DeviceRect, refreshes the caller's scaled copy with
 * ScaleNearest when needed, then draws with the painter's transform reset so Qt does no scaling of
 * its own.
 */
#include "app/video/OverlayImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QPainter>
#include <QTransform>

namespace orvan {

QRect DeviceRect(const QTransform& toDevice, const QRectF& videoRect)
{
    const QRectF mapped = toDevice.mapRect(videoRect);
    // Each edge is rounded on its own and the size is the difference of rounded edges: left 10.4
    // and right 20.6 give 10 and 21, width 11.
    const int left = static_cast<int>(std::lround(mapped.left()));
    const int top = static_cast<int>(std::lround(mapped.top()));
    const int right = static_cast<int>(std::lround(mapped.right()));
    const int bottom = static_cast<int>(std::lround(mapped.bottom()));
    return {QPoint(left, top), QSize(right - left, bottom - top)};
}

void ScaleNearest(const QImage& picture, QSize size, QImage& scaled)
{
    // Other formats are converted to RGB32 so every row can be read as QRgb values.
    const QImage source =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    if (scaled.size() != size || scaled.format() != source.format())
        scaled = QImage(size, source.format());
    if (size.isEmpty() || source.isNull())
        return;
    const int sw = source.width();
    const int sh = source.height();
    // The picture pixel under the centre of target pixel i of n; a centre on the border between
    // two goes to the first, as in Qt's own scaled draw.
    const auto under = [](int i, int n, int from) {
        // The centre of target pixel i lies at (i + 0.5) x from / n picture pixels; the -1 sends a
        // centre exactly on a border to the lower pixel. With from 2 and n 1 the centre is 1.0,
        // giving (2 - 1) / 2 = 0.
        return std::clamp(static_cast<int>(((2 * int64_t{i} + 1) * from - 1) / (2 * int64_t{n})), 0,
                          from - 1);
    };
    std::vector<int> column(static_cast<size_t>(size.width()));
    for (int x = 0; x < size.width(); ++x)
        column[static_cast<size_t>(x)] = under(x, size.width(), sw);
    for (int y = 0; y < size.height(); ++y) {
        const int sy = under(y, size.height(), sh);
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* to = reinterpret_cast<QRgb*>(scaled.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = from[column[static_cast<size_t>(x)]];
    }
}

void DrawOverlayImage(QPainter& painter, const QImage& picture, const QRect& videoRect, double opacity,
                      QImage& scaled, bool pictureChanged)
{
    const QTransform toDevice = painter.transform();
    const QRect device = DeviceRect(toDevice, videoRect);
    if (device.isEmpty() || picture.isNull())
        return;
    const QImage* drawn = &picture;
    // When the device size matches the picture, the picture is drawn directly and scaled is left
    // untouched.
    if (device.size() != picture.size()) {
        if (pictureChanged || scaled.size() != device.size())
            ScaleNearest(picture, device.size(), scaled);
        drawn = &scaled;
    }
    painter.save();
    painter.resetTransform();
    painter.setOpacity(opacity);
    painter.drawImage(device.topLeft(), *drawn);
    painter.restore();
}

} // namespace orvan
