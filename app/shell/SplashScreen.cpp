/*
 * Draws the splash picture in code and lays it out above a bold step label and a thin 0 to 100
 * bar, in a frameless, always-on-top window centred on the primary screen. Step sets the label and
 * the bar and paints them at once. It then lets queued non-input events run, so the splash changes
 * while start-up work keeps the event loop from running.
 */
#include "app/shell/SplashScreen.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

namespace orvan {
namespace {

// The splash picture: a dark field crossed by a red laser line over a grid, with the name.
QPixmap SplashPicture()
{
    // A 540 by 200 picture has grid lines every 24 pixels and a 3-pixel red line from the lower
    // left to the upper right. The name is centred 20 pixels above the middle and the subtitle 35
    // pixels below it.
    QPixmap picture(540, 200);
    picture.fill(QColor(10, 12, 20));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(40, 60, 90));
    for (int x = 0; x < 540; x += 24)
        painter.drawLine(x, 0, x, 200);
    for (int y = 0; y < 200; y += 24)
        painter.drawLine(0, y, 540, y);
    painter.setPen(QPen(QColor(255, 40, 30), 3));
    painter.drawLine(40, 190, 500, 10);
    QFont font = painter.font();
    font.setPointSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("ORVAN"));
    font.setPointSize(14);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(picture.rect().adjusted(0, 70, 0, 0), Qt::AlignCenter, QStringLiteral("3D Scanner"));
    return picture;
}

} // namespace

SplashScreen::SplashScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("TssfSplashScreenForm");
    setWindowTitle(QStringLiteral("ORVAN"));
    // The width is the 540-pixel picture plus the two 1-pixel margins, and the height leaves room
    // for the label and the bar under the picture.
    setFixedSize(542, 254);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    auto* picture = new QLabel(this);
    picture->setPixmap(SplashPicture());
    step_ = new QLabel(tr("Start"), this);
    QFont bold = step_->font();
    bold.setBold(true);
    step_->setFont(bold);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setMaximumHeight(10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(picture);
    layout->addWidget(step_);
    layout->addWidget(bar_);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashScreen::Step(const QString& text, int percent)
{
    step_->setText(text);
    bar_->setValue(percent);
    step_->repaint();
    bar_->repaint();
    // User input is excluded here; such events stay queued until a later processEvents call
    // without this flag.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
}

} // namespace orvan
