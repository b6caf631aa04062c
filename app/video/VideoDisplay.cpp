/*
 * Shows mailbox frames in a widget, fitted into FrameRect with black bars, and paints the
 * session's overlays in video pixels by scaling the painter. Show keeps the newest frame and
 * recycles the previous one into the acquisition's mailbox; paintEvent draws it and records its
 * delivery-to-paint delay once. Mouse events go through ToVideo to the session's VideoMouse
 * functions, except on the picture-in-picture, where a left drag moves it. Overlay pictures and
 * texts are cached per display and rebuilt only when their sources change.
 */
#include "app/video/VideoDisplay.h"

#include <algorithm>
#include <cmath>

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/ViewPanel.h"
#include "app/video/Acquisition.h"
#include "app/video/DashedOutline.h"
#include "app/video/OverlayImage.h"
#include "session/VideoOverlay.h"

namespace orvan {

namespace {

QColor Rgb(uint32_t rgb)
{
    // The session's colours are 0xRRGGBB; the top byte is set to opaque alpha.
    return QColor::fromRgb(static_cast<QRgb>(rgb | 0xFF000000u));
}

MouseButton ButtonOf(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return MouseButton::Right;
    if (button == Qt::MiddleButton)
        return MouseButton::Middle;
    // Any other button, including none, counts as left.
    return MouseButton::Left;
}

// A 0xRRGGBB picture as an image (one conversion per picture, cached by the caller).
QImage PictureImage(const IndicatorPicture& picture)
{
    QImage image(picture.Width, picture.Height, QImage::Format_RGB32);
    for (int32_t y = 0; y < picture.Height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int32_t x = 0; x < picture.Width; ++x)
            row[x] = picture.At(x, y) | 0xFF000000u;
    }
    return image;
}

} // namespace

std::array<QRect, 4> BarsAround(const QRect& outer, const QRect& inner)
{
    // Clipping inner first keeps the bars inside outer. QRect corners are inclusive, so a bar
    // whose far edge lies before its near edge is empty: outer 0,0 100x80 with inner 10,0 80x80
    // gives empty top and bottom bars, a left bar at x 0..9 and a right bar at x 90..99.
    const QRect in = inner.intersected(outer);
    if (in.isEmpty())
        return {outer, QRect(), QRect(), QRect()};
    return {QRect(QPoint(outer.left(), outer.top()), QPoint(outer.right(), in.top() - 1)),
            QRect(QPoint(outer.left(), in.bottom() + 1), QPoint(outer.right(), outer.bottom())),
            QRect(QPoint(outer.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
            QRect(QPoint(in.right() + 1, in.top()), QPoint(outer.right(), in.bottom()))};
}

const OverlayText& OverlayText::For(const std::string& fontFamily, int pixelSize, bool bold,
                                    const std::string& content)
{
    // Clamped before the comparison, so sizes 3 and 6 share one cached layout.
    pixelSize = std::max(6, pixelSize);
    // The four values together are the cache key; a match returns the text made last time.
    if (valid_ && family_ == fontFamily && pixelSize_ == pixelSize && bold_ == bold && text_ == content)
        return *this;
    family_ = fontFamily;
    pixelSize_ = pixelSize;
    bold_ = bold;
    text_ = content;
    valid_ = true;
    font = QFont(QString::fromStdString(fontFamily));
    font.setBold(bold);
    font.setPixelSize(pixelSize);
    string = QString::fromStdString(content);
    layout = QStaticText(string);
    layout.setTextFormat(Qt::PlainText);
    ascent = QFontMetricsF(font).ascent();
    return *this;
}

void OverlayText::Draw(QPainter& painter, QPointF baseline) const
{
    // drawStaticText places the text's top-left corner, so the ascent is subtracted to put the
    // baseline at baseline.y.
    painter.drawStaticText(QPointF(baseline.x(), baseline.y() - ascent), layout);
}

VideoDisplay::VideoDisplay(Acquisition& acquisition, QWidget* parent)
    : QWidget(parent), acquisition_(acquisition)
{
    setObjectName("VideoDisplay");
    // Tracking delivers moves with no button held, which feed the session's mouse read-out.
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent covers every pixel (all black, or bars plus frame), so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(32, 24);
}

VideoDisplay::~VideoDisplay() = default;

void VideoDisplay::Show(std::unique_ptr<MailFrame> frame)
{
    if (!frame)
        return;
    // image_ points into frame_'s pixels, so it is rebuilt on the new frame before the old one
    // goes back for reuse by the source.
    std::unique_ptr<MailFrame> old = std::move(frame_);
    frame_ = std::move(frame);
    image_ =
        QImage(frame_->bgra.data(), frame_->width, frame_->height, frame_->width * 4, QImage::Format_RGB32);
    // Marks this frame for one latency sample at its first paint; later repaints of the same frame
    // add none.
    paintPending_ = true;
    if (old)
        acquisition_.mailbox().Recycle(std::move(old));
    update();
}

void VideoDisplay::Clear()
{
    // image_ is dropped before the frame it points into goes back to the pool; moving frame_ into
    // Recycle leaves it null, so HasFrame is false afterwards.
    image_ = QImage();
    if (frame_)
        acquisition_.mailbox().Recycle(std::move(frame_));
    update();
}

QRect VideoDisplay::FrameRect() const
{
    if (!frame_ || frame_->width <= 0 || frame_->height <= 0)
        return rect();
    // The smaller ratio fits the whole frame: a widget of 800x600 and a frame of 640x360 give
    // scale 1.25 and the rectangle 0,75 800x450.
    const double scale = std::min(static_cast<double>(width()) / frame_->width,
                                  static_cast<double>(height()) / frame_->height);
    const int w = std::max(1, static_cast<int>(std::lround(frame_->width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(frame_->height * scale)));
    return QRect((width() - w) / 2, (height() - h) / 2, w, h);
}

QPoint VideoDisplay::ToVideo(QPointF p) const
{
    const Scanner& scanner = acquisition_.scanner();
    // With no frame yet, the scan's frame size is mapped over the whole widget, since FrameRect
    // then returns rect().
    const int vw = frame_ ? frame_->width : scanner.scan.FrameWidth;
    const int vh = frame_ ? frame_->height : scanner.scan.FrameHeight;
    if (vw <= 0 || vh <= 0)
        return {0, 0};
    const QRect r = FrameRect();
    // In the example above, widget point 400,300 gives x = floor(400 x 640 / 800) = 320 and y =
    // floor(225 x 360 / 450) = 180. Points on the bars clamp to the nearest edge pixel.
    const int x = static_cast<int>(std::floor((p.x() - r.left()) * vw / r.width()));
    const int y = static_cast<int>(std::floor((p.y() - r.top()) * vh / r.height()));
    return {std::clamp(x, 0, vw - 1), std::clamp(y, 0, vh - 1)};
}

QPointF VideoDisplay::ToWidget(QPointF v) const
{
    if (!frame_)
        return v;
    const QRect r = FrameRect();
    // The added 0.5 lands on the centre of the video pixel, the inverse of ToVideo's floor.
    return {r.left() + (v.x() + 0.5) * r.width() / frame_->width,
            r.top() + (v.y() + 0.5) * r.height() / frame_->height};
}

bool VideoDisplay::IsPictureInPicture() const
{
    const ViewPanel* views = acquisition_.context().views;
    // Picture-in-picture means this display is the panel's small view; in full screen it never is.
    return !fullScreen_ && views != nullptr && views->SmallView() == this;
}

VideoMouseEvent VideoDisplay::MouseEvent(QPointF position, Qt::MouseButton button,
                                         Qt::KeyboardModifiers modifiers) const
{
    // The keyboard as it is now: an Alt held since before the window had the focus counts too.
    const Qt::KeyboardModifiers keys = modifiers | QGuiApplication::queryKeyboardModifiers();
    const QPoint v = ToVideo(position);
    VideoMouseEvent e;
    e.X = v.x();
    e.Y = v.y();
    e.Button = ButtonOf(button);
    e.Keys = {keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier),
              keys.testFlag(Qt::AltModifier)};
    return e;
}

void VideoDisplay::mousePressEvent(QMouseEvent* event)
{
    // A left press on the picture-in-picture starts a drag and is not passed to the session.
    if (IsPictureInPicture() && event->button() == Qt::LeftButton) {
        pipPress_ = event->globalPosition().toPoint();
        pipDragging_ = true;
        return;
    }
    VideoMouseDown(acquisition_.scanner(),
                   MouseEvent(event->position(), event->button(), event->modifiers()));
    acquisition_.Refresh();
}

void VideoDisplay::mouseMoveEvent(QMouseEvent* event)
{
    if (pipDragging_) {
        ViewPanel* views = acquisition_.context().views;
        const QPoint now = event->globalPosition().toPoint();
        // pipPress_ moves on with each event, so each move adds only its own step.
        const QPoint delta = now - pipPress_;
        pipPress_ = now;
        // The step is a fraction of the panel size: 50 pixels on a panel 1000 wide move PipLeft by
        // 0.05.
        if (views != nullptr && views->width() > 0 && views->height() > 0)
            views->SetPipPosition(views->PipLeft() + static_cast<double>(delta.x()) / views->width(),
                                  views->PipTop() + static_cast<double>(delta.y()) / views->height());
        return;
    }
    VideoMouseMove(acquisition_.scanner(), acquisition_.reporter(),
                   MouseEvent(event->position(), Qt::NoButton, event->modifiers()));
    // Repaints so the overlays are drawn from the scanner state after the move, without calling
    // Refresh.
    update();
}

void VideoDisplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (pipDragging_) {
        // The release that ends a drag is not passed to the session either.
        pipDragging_ = false;
        return;
    }
    VideoMouseUp(acquisition_.scanner(), acquisition_.reporter(),
                 MouseEvent(event->position(), event->button(), event->modifiers()));
    acquisition_.Refresh();
}

void VideoDisplay::mouseDoubleClickEvent(QMouseEvent*)
{
    ViewPanel* views = acquisition_.context().views;
    if (views == nullptr || fullScreen_)
        return;
    // Arrangement 2 turns to 1 and any other to 2; the choice is stored in the scanner's video
    // settings too.
    views->SetArrangement(views->Arrangement() == 2 ? 1 : 2);
    acquisition_.scanner().video.ViewArrangement = views->Arrangement();
    acquisition_.Refresh();
}

void VideoDisplay::wheelEvent(QWheelEvent* event)
{
    // The wheel only moves the mouse read-out here; the position is in video pixels.
    VideoMouseMove(acquisition_.scanner(), acquisition_.reporter(),
                   MouseEvent(event->position(), Qt::NoButton, event->modifiers()));
    // Accepted so the wheel goes no further up to a parent widget.
    event->accept();
}

void VideoDisplay::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted here, the event goes no further up to the panel that opens the menu.
    const bool allowed =
        event->reason() != QContextMenuEvent::Mouse ||
        VideoContextMenuAllowed(acquisition_.scanner(),
                                MouseEvent(event->pos(), Qt::RightButton, event->modifiers()));
    // Menus opened from the keyboard are always allowed; for a mouse one the session decides from
    // the position and keys.
    event->setAccepted(!allowed);
}

void VideoDisplay::keyPressEvent(QKeyEvent* event)
{
    if (fullScreen_ && event->key() == Qt::Key_Escape) {
        LeaveFullScreen();
        return;
    }
    // Other keys go on to QWidget, which passes them up to the parent.
    QWidget::keyPressEvent(event);
}

void VideoDisplay::EnterFullScreen()
{
    if (fullScreen_)
        return;
    fullScreen_ = true;
    // Kept in a QPointer, the parent reads null if that widget is deleted meanwhile.
    homeParent_ = parentWidget();
    // Without a parent the widget becomes its own frameless window, which showFullScreen then
    // spreads over the screen.
    setParent(nullptr, Qt::Window | Qt::FramelessWindowHint);
    showFullScreen();
    // The focus lets keyPressEvent see the Escape that leaves.
    setFocus();
}

void VideoDisplay::LeaveFullScreen()
{
    if (!fullScreen_)
        return;
    fullScreen_ = false;
    setParent(homeParent_, Qt::Widget);
    show();
    // Back as a child the widget still has the screen's geometry, so the panel lays its views out
    // again.
    if (ViewPanel* views = acquisition_.context().views)
        views->LayoutViews();
}

void VideoDisplay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (image_.isNull()) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // The frame covers its rectangle: only the bars around it are filled.
    const QRect target = FrameRect();
    for (const QRect& bar : BarsAround(rect(), target))
        if (!bar.isEmpty())
            painter.fillRect(bar, Qt::black);
    painter.drawImage(target, image_);
    painter.save();
    painter.translate(target.topLeft());
    // frame_ is set whenever image_ is (Show and Clear change both); the painter now maps video
    // pixels onto target, so every overlay is given in video coordinates.
    painter.scale(static_cast<double>(target.width()) / frame_->width,
                  static_cast<double>(target.height()) / frame_->height);
    // The order is the stacking: indicators first, then the histogram, then the shapes and hover
    // label over both.
    PaintIndicators(painter);
    PaintHistogram(painter);
    PaintOverlays(painter);
    painter.restore();
    if (paintPending_) {
        paintPending_ = false;
        ++painted_;
        // The delay runs from the mailbox's delivered stamp to this paint.
        const auto delay = std::chrono::steady_clock::now() - frame_->delivered;
        latencies_ms_.push_back(std::chrono::duration<double, std::milli>(delay).count());
    }
}

void VideoDisplay::PaintOverlays(QPainter& painter)
{
    const Scanner& scanner = acquisition_.scanner();
    for (const OverlayShape& s : VideoOverlayShapes(scanner)) {
        switch (s.Kind) {
        case OverlayShapeKind::AreaOutline:
            // The outline resets the transform and draws itself 1:1 in device pixels.
            areaOutline_.Draw(painter, QRectF(QPointF(s.X1, s.Y1), QPointF(s.X2, s.Y2)));
            break;
        case OverlayShapeKind::Dot: {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Rgb(s.Colour));
            const double r = s.PenWidth * 0.5;
            // The 0.5 puts a dot on the centre of its video pixel; PenWidth is its diameter.
            painter.drawEllipse(QPointF(s.X1 + 0.5, s.Y1 + 0.5), r, r);
            break;
        }
        case OverlayShapeKind::Line:
            painter.setPen(QPen(Rgb(s.Colour), s.PenWidth));
            painter.drawLine(QPointF(s.X1 + 0.5, s.Y1 + 0.5), QPointF(s.X2 + 0.5, s.Y2 + 0.5));
            break;
        case OverlayShapeKind::Handle:
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(Qt::white);
            // Handles use their corners as given, without the 0.5 shift.
            painter.drawRect(QRectF(QPointF(s.X1, s.Y1), QPointF(s.X2, s.Y2)));
            break;
        }
    }
    const TextOverlay& label = scanner.overlay.HoverLabel;
    if (label.Enabled && !label.Text.empty()) {
        // Size_pt x 4 / 3 turns points into pixels at 96 per inch, in integers: 9 pt gives 12
        // pixels.
        const OverlayText& text = hoverText_.For(label.Font, label.Size_pt * 4 / 3, label.Bold, label.Text);
        painter.setFont(text.font);
        painter.setPen(Rgb(label.Colour));
        // The box is twice the font's pixel size tall; drawText lays the string out again at each
        // paint, unlike OverlayText::Draw.
        painter.drawText(QRect(label.Left, label.Top, label.Right - label.Left, text.font.pixelSize() * 2),
                         Qt::AlignLeft | Qt::AlignTop, text.string);
    }
}

void VideoDisplay::PaintIndicators(QPainter& painter)
{
    const AngleIndicatorState& ind = acquisition_.scanner().overlay.Indicators;
    // When the indicators are not built, the caches are freed; they are sized again at the next
    // paint with built indicators.
    if (!ind.Built) {
        indicatorImages_.clear();
        indicatorSources_.clear();
        indicatorsScaled_.clear();
        return;
    }
    indicatorImages_.resize(kIndicatorCount);
    indicatorSources_.resize(kIndicatorCount, nullptr);
    indicatorsScaled_.resize(kIndicatorCount);
    for (int32_t n = 1; n <= kIndicatorCount; ++n) {
        const ImageOverlay& overlay = ind.Overlay(n);
        const IndicatorPicture& picture = ind.Picture(n);
        if (!overlay.Installed || !overlay.Enabled || picture.Width <= 0 || picture.Height <= 0)
            continue;
        // Indicators are numbered from 1, the caches from 0.
        const size_t i = static_cast<size_t>(n - 1);
        // A picture is converted again only when its pixel buffer moved or its size changed;
        // changed also makes DrawOverlayImage scale it again.
        const bool changed = indicatorSources_[i] != picture.Pixels.data() ||
                             indicatorImages_[i].width() != picture.Width ||
                             indicatorImages_[i].height() != picture.Height;
        if (changed) {
            indicatorImages_[i] = PictureImage(picture);
            indicatorSources_[i] = picture.Pixels.data();
        }
        const QImage& image = indicatorImages_[i];
        DrawOverlayImage(painter, image, QRect(QPoint(overlay.Left, overlay.Top), image.size()),
                         overlay.Alpha / 255.0, indicatorsScaled_[i], changed);
    }
}

void VideoDisplay::PaintHistogram(QPainter& painter)
{
    const HistogramOverlay& h = acquisition_.workflow().histogram.overlay;
    if (!h.image.enabled || h.picture.Empty())
        return;
    // The picture is wrapped without a copy and passed as changed at every paint, so whenever its
    // panel size differs from its own it is scaled again each time.
    const QImage picture(h.picture.bgra.data(), h.picture.width, h.picture.height,
                         static_cast<qsizetype>(h.picture.StrideBytes()), QImage::Format_RGB32);
    DrawOverlayImage(painter, picture, QRect(h.image.left, h.image.top, h.image.width, h.image.height),
                     h.image.alpha_blending ? h.image.alpha / 255.0 : 1.0, histogramScaled_, true);
    for (size_t i = 0; i < h.labels.size(); ++i) {
        const HistogramLabel& label = h.labels[i];
        if (!label.enabled)
            continue;
        const OverlayText& text =
            histogramTexts_[i].For(label.font, label.size * 4 / 3, label.bold, label.text);
        painter.setFont(text.font);
        painter.setPen(Qt::white);
        // The baseline is one pixel size below label.top, so the text hangs from about label.top.
        text.Draw(painter, QPoint(label.left, label.top + text.font.pixelSize()));
    }
}

} // namespace orvan
