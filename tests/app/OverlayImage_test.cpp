// Image overlays drawn at their size on the panel look as Qt's own scaled, faded draw of the
// same picture: same place, same pixels picked, same fade (to a rounding step).

#include "app/video/OverlayImage.h"

#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QTransform>

#include <gtest/gtest.h>

namespace orvan {
namespace {

// A picture whose every pixel differs from its neighbours, so a pixel picked from the wrong
// place shows.
QImage Checkered(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) % 2) * 255));
    return picture;
}

int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(OverlayImage, DrawnAsQtScalesAndFadesIt)
{
    struct Case {
        const char* name;
        QTransform toDevice; // video pixels -> panel
        QRect rect;          // where the picture goes, in video pixels
        QSize picture;
    };
    const Case cases[] = {
        {"1:1, picture as it is", QTransform(), QRect(10, 20, 40, 30), QSize(40, 30)},
        {"1:1, histogram squeezed", QTransform(), QRect(6, 300, 192, 128), QSize(256, 256)},
        {"panel larger, frame moved", QTransform::fromTranslate(7, 3).scale(1.5, 1.5), QRect(6, 100, 96, 64),
         QSize(64, 64)},
        {"panel smaller", QTransform().scale(2.0 / 3.0, 2.0 / 3.0), QRect(12, 30, 120, 90), QSize(40, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage picture = Checkered(c.picture);
        QImage byQt(320, 480, QImage::Format_RGB32);
        byQt.fill(qRgb(40, 90, 160));
        QImage ours = byQt;
        {
            QPainter painter(&byQt);
            painter.setTransform(c.toDevice);
            painter.setOpacity(252 / 255.0);
            painter.drawImage(c.rect, picture);
        }
        QImage scaled;
        {
            QPainter painter(&ours);
            painter.setTransform(c.toDevice);
            DrawOverlayImage(painter, picture, c.rect, 252 / 255.0, scaled, true);
            EXPECT_EQ(painter.transform(), c.toDevice); // left as it was
        }
        EXPECT_LE(LargestDifference(byQt, ours), 2);
    }
}

TEST(OverlayImage, TheScaledPictureIsKeptOnlyWhileItsPictureAndSizeStay)
{
    const QImage picture = Checkered(QSize(40, 30));
    QImage scaled;
    QImage panel(320, 240, QImage::Format_RGB32);
    QPainter painter(&panel);
    DrawOverlayImage(painter, picture, QRect(0, 0, 80, 60), 1.0, scaled, true);
    ASSERT_EQ(scaled.size(), QSize(80, 60));
    const qint64 first = scaled.cacheKey();
    DrawOverlayImage(painter, picture, QRect(0, 0, 80, 60), 1.0, scaled, false);
    EXPECT_EQ(scaled.cacheKey(), first); // neither changed: not scaled again
    DrawOverlayImage(painter, Checkered(QSize(40, 30)).mirrored(), QRect(0, 0, 80, 60), 1.0, scaled, true);
    EXPECT_NE(scaled.cacheKey(), first);
    EXPECT_EQ(scaled.pixel(0, 0), picture.pixel(0, 29)); // the new picture
    DrawOverlayImage(painter, picture, QRect(0, 0, 120, 90), 1.0, scaled, false);
    EXPECT_EQ(scaled.size(), QSize(120, 90)); // the size on the panel changed
}

} // namespace
} // namespace orvan
