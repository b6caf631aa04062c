#include "update/gui/ScoutPicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace orvan::update {

QPixmap ScoutPicture()
{
    QPixmap picture(kScoutPictureWidth, kScoutPictureHeight);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kScoutPictureHeight);
    sky.setColorAt(0.0, QColor(10, 16, 40));
    sky.setColorAt(1.0, Qt::black);
    painter.fillRect(picture.rect(), sky);

    // A rounded object with a laser line sweeping over it.
    painter.setPen(QPen(QColor(90, 110, 150), 1));
    painter.setBrush(QColor(40, 50, 80));
    painter.drawEllipse(QPointF(420, 130), 110, 80);

    QPen laser(QColor(255, 40, 30), 3);
    painter.setPen(laser);
    painter.setBrush(Qt::NoBrush);
    QPainterPath sweep;
    sweep.moveTo(330, 20);
    sweep.cubicTo(300, 90, 420, 150, 360, 220);
    painter.drawPath(sweep);

    QFont title(QStringLiteral("Sans"), 44, QFont::Bold);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(30, 50, 300, 80), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORVAN"));
    QFont subtitle(QStringLiteral("Sans"), 14);
    painter.setFont(subtitle);
    painter.setPen(QColor(180, 190, 210));
    painter.drawText(QRect(34, 125, 300, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("3D Scanner"));
    painter.end();
    return picture;
}

} // namespace orvan::update
