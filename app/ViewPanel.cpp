/*
 * Holds the scanner's two views, the 3D model and the video, and keeps them placed: one fills the
 * panel and the other sits over it as a picture-in-picture. Each setter stores its value and calls
 * LayoutViews right away, as resizeEvent also does, so the geometry always matches the latest
 * arrangement, position and visibility. A view set in is owned by the panel, and the widget it
 * replaces is deleted.
 */
#include "app/ViewPanel.h"

#include <cmath>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace orvan {

namespace {

// Builds a boxed frame with centred text; labelOut, when given, receives the label so the caller
// can put a picture in it later.
QWidget* Placeholder(const QString& text, QWidget* parent, QLabel** labelOut = nullptr)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    auto* label = new QLabel(text, frame);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
    if (labelOut != nullptr)
        *labelOut = label;
    return frame;
}

} // namespace

ViewPanel::ViewPanel(QWidget* parent) : QWidget(parent)
{
    model_ = Placeholder(tr("3D View"), this);
    video_ = Placeholder(tr("Video"), this, &videoPlaceholder_);
    LayoutViews();
}

// The old widget is deleted before the new one is reparented, so only one widget ever holds each
// slot.
void ViewPanel::Replace(QWidget*& slot, QWidget* view)
{
    delete slot;
    slot = view;
    slot->setParent(this);
    slot->show();
    LayoutViews();
}

void ViewPanel::SetModelView(QWidget* view)
{
    Replace(model_, view);
}
void ViewPanel::SetVideoView(QWidget* view)
{
    // Cleared first because Replace deletes the placeholder frame and its label with it, and
    // SetVideoLogo would otherwise write into a deleted label.
    videoPlaceholder_ = nullptr;
    Replace(video_, view);
}

void ViewPanel::SetVideoLogo(const QImage& logo)
{
    if (videoPlaceholder_ != nullptr && !logo.isNull())
        videoPlaceholder_->setPixmap(QPixmap::fromImage(logo));
}

void ViewPanel::SetArrangement(int arrangement)
{
    // Any value other than 2, such as 0 or 3, falls back to 1, which puts the model view large.
    arrangement_ = arrangement == 2 ? 2 : 1;
    LayoutViews();
}

void ViewPanel::SetPipPosition(double left, double top)
{
    pipLeft_ = left;
    pipTop_ = top;
    LayoutViews();
}

void ViewPanel::SetPipHidden(bool hidden)
{
    pipHidden_ = hidden;
    LayoutViews();
}

void ViewPanel::LayoutViews()
{
    // The large view leaves a 1-pixel border; the small one is 30 % of it in both directions.
    const QRect large = rect().adjusted(1, 1, -1, -1);
    LargeView()->setGeometry(large);
    LargeView()->show();
    // Example: a 402×302 panel gives a large view of 400×300 at (1,1), and with the default
    // fractions of 0.01 the small view is 120×90 at (5,4).
    const int w = static_cast<int>(std::lround(large.width() * 0.3));
    const int h = static_cast<int>(std::lround(large.height() * 0.3));
    const int x = large.left() + static_cast<int>(std::lround(large.width() * pipLeft_));
    const int y = large.top() + static_cast<int>(std::lround(large.height() * pipTop_));
    SmallView()->setGeometry(x, y, w, h);
    SmallView()->setVisible(!pipHidden_);
    // Raised so the small view stays above the large one after a swap of arrangement.
    SmallView()->raise();
}

void ViewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutViews();
}

} // namespace orvan
