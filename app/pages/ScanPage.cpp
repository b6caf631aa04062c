/*
 * Builds one row of four scan buttons plus a checkable "Stack Frames" menu item, and sends each
 * press to the workflow's session (or its texture state) before calling acq_.Refresh(). Refresh
 * reads the session's page model and the scanner. It sets the start button's caption and look, and
 * enables grab, start and finish as PageControlState decides, handing each disabled reason to
 * PageTexts. The event filter on the grab button asks the session whether a press landed on the
 * menu glyph; when it did, the menu opens below the button and the grab click is swallowed.
 */
#include "app/pages/ScanPage.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "session/ControlHints.h"

namespace orvan {

ScanSessionPage::ScanSessionPage(Acquisition& acquisition, QWidget* parent)
    : QWidget(parent), acq_(acquisition)
{
    setObjectName("ScanSessionPage");
    texts_ = new PageTexts(this);
    reset_ = new QPushButton(this);
    reset_->setObjectName("ResetButton");
    grab_ = new QPushButton(this);
    grab_->setObjectName("GrabTextureButton");
    // The glyph sits at the right edge; a press on it opens the menu instead of grabbing.
    grab_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    grab_->setLayoutDirection(Qt::RightToLeft);
    // PreventContextMenu stops a right press from opening a context menu for this button or
    // passing the request on to its parents.
    grab_->setContextMenuPolicy(Qt::PreventContextMenu);
    // The page itself sees the button's mouse presses first, so eventFilter can catch a press on
    // the glyph.
    grab_->installEventFilter(this);
    start_ = new QPushButton(this);
    start_->setObjectName("StartButton");
    finish_ = new QPushButton(this);
    finish_->setObjectName("FinishButton");
    stackMenu_ = new QMenu(this);
    // The action starts with empty text; texts_->Action below gives it its caption and tooltip.
    stackFrames_ = stackMenu_->addAction(QString());
    stackFrames_->setCheckable(true);
    texts_->Button(reset_, QT_TR_NOOP("Reset"),
                   QT_TR_NOOP("Start a new scan session with the markers' depths: the grid is emptied"));
    texts_->Button(grab_, QT_TR_NOOP("Grab Texture"),
                   QT_TR_NOOP("Take the colour picture of the object with the laser switched off; the "
                              "arrow opens Stack Frames"));
    // No fixed caption: Refresh sets the start button's caption from the session's page model
    // every time.
    texts_->Button(start_, nullptr, QT_TR_NOOP("Start, pause or resume the scan while the laser sweeps"));
    texts_->Button(finish_, QT_TR_NOOP("Finish Scan"), QT_TR_NOOP("End the scan and build the surface"));
    texts_->Action(stackFrames_, QT_TR_NOOP("Stack Frames"),
                   QT_TR_NOOP("Blend the next texture grab half and half with the last one"));
    // Once PageTexts has applied its texts, Refresh sets the model-driven caption and enabled
    // states again.
    texts_->SetAfterApply([this] { Refresh(); });

    auto* layout = new QHBoxLayout(this);
    for (QPushButton* b : {reset_, grab_, start_, finish_}) {
        b->setMinimumWidth(110);
        layout->addWidget(b);
    }
    layout->addStretch(1);

    // The lambdas keep a reference to this session object, so acq_.workflow() must keep returning
    // the same session for as long as the page exists.
    ScanSession& session = acq_.workflow().session;
    connect(reset_, &QPushButton::clicked, this, [this, &session] {
        // Reset hands over the markers' Z edit texts, which are the depths the tooltip mentions.
        session.PressReset(acq_.scanner().markers.ZEditTexts);
        acq_.Refresh();
    });
    connect(grab_, &QPushButton::clicked, this, [this, &session] {
        session.PressGrabTexture();
        acq_.Refresh();
    });
    connect(start_, &QPushButton::clicked, this, [this, &session] {
        session.PressStartScan();
        acq_.Refresh();
    });
    connect(finish_, &QPushButton::clicked, this, [this, &session] {
        session.PressFinishScan();
        acq_.Refresh();
    });
    connect(stackFrames_, &QAction::triggered, this, [this] {
        acq_.workflow().texture.ToggleStackFrames();
        acq_.Refresh();
    });
    // Any way the menu hides, whether by a pick or a dismissal, tells the session the menu is
    // closed.
    connect(stackMenu_, &QMenu::aboutToHide, this, [this] { acq_.workflow().session.CloseStackMenu(); });
    Refresh();
}

bool ScanSessionPage::eventFilter(QObject* watched, QEvent* event)
{
    // A press on a disabled grab button never reaches the session.
    if (watched == grab_ && event->type() == QEvent::MouseButtonPress && grab_->isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The session decides from the press's x position and the button's width whether the glyph
        // was hit.
        if (acq_.workflow().session.GrabTextureMouseDown(static_cast<int32_t>(mouse->position().x()),
                                                         grab_->width())) {
            // Refresh runs before the popup so the Stack Frames check mark shows the current
            // state.
            Refresh();
            stackMenu_->popup(grab_->mapToGlobal(QPoint(0, grab_->height())));
            // Returning true eats the press, so the button never registers a click and no texture
            // grab runs.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScanSessionPage::Refresh()
{
    const ScanPage& page = acq_.workflow().session.page;
    const Scanner& scanner = acq_.scanner();
    ShowLook(start_, tr(page.StartButton.caption.c_str()).toStdString(), page.StartButton.red_bold);
    // Reset is not in this list, so Refresh never changes its enabled state.
    const std::pair<QPushButton*, PageControl> buttons[] = {{grab_, PageControl::GrabTexture},
                                                            {start_, PageControl::StartScan},
                                                            {finish_, PageControl::FinishScan}};
    for (const auto& [button, control] : buttons) {
        const ControlState state = PageControlState(scanner, page, control);
        // The disabled reason becomes the tooltip that names the missing step.
        texts_->Enable(button, state.Enabled, state.DisabledReason);
    }
    stackFrames_->setChecked(acq_.workflow().texture.state.StackTextures);
}

} // namespace orvan
