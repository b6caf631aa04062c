/*
 * Builds the View menu and its Sounds submenu, and connects each item to a handler that changes
 * the scanner session, the alert sound or the window. It also keeps the check marks in step with
 * those values. Every handler runs through Item's connection, which calls UpdateChecks afterwards.
 * Work that belongs to the window, such as relayout, raising the progress panel and the video full
 * screen, goes through hooks that are skipped when unset.
 */
#include "app/shell/ViewMenu.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>

#include "session/AngleIndicators.h"
#include "session/DisplayOptions.h"

namespace orvan {

ViewMenu::ViewMenu(AppContext& context, AlertSound& sound, FileDialogs& dialogs, ViewMenuHooks hooks,
                   QWidget* window)
    : QMenu(window), context_(context), sound_(sound), dialogs_(dialogs), hooks_(std::move(hooks)),
      window_(window)
{
    setObjectName("ViewMenu");
    // Item adds each action to the given menu in this order; Retranslate later fills in their
    // empty texts.
    pip_ = Item(this, true, &ViewMenu::TogglePip);
    switch_ = Item(this, false, &ViewMenu::SwitchPanels);
    actualSize_ = Item(this, true, &ViewMenu::ToggleActualSize);
    fullScreen_ = Item(this, true, &ViewMenu::ToggleFullScreenWithMenu);
    fullScreenVideo_ = Item(this, true, &ViewMenu::ToggleFullScreenVideo);
    fullScreenVideo_->setShortcut(QKeySequence(Qt::Key_F11));
    addSeparator();
    orbitGuide_ = Item(this, true, &ViewMenu::ToggleOrbitGuide);
    hideGraphics_ = Item(this, true, &ViewMenu::ToggleHideGraphics);
    sounds_ = addMenu(QString());
    mute_ = Item(sounds_, true, &ViewMenu::ToggleMute);
    customSound_ = Item(sounds_, true, &ViewMenu::LoadCustom);
    defaultSound_ = Item(sounds_, true, &ViewMenu::SetDefault);
    drawRate_ = Item(this, true, &ViewMenu::ToggleDrawRate);
    processingLoad_ = Item(this, true, &ViewMenu::ToggleProcessingLoad);
    Retranslate();
    // UpdateChecks sets every action, so it runs only after all of them exist.
    UpdateChecks();
}

// The connection's context is this menu, so the handler is not called once the menu is destroyed.
QAction* ViewMenu::Item(QMenu* menu, bool checkable, void (ViewMenu::*handler)())
{
    QAction* action = menu->addAction(QString());
    action->setCheckable(checkable);
    // The handler sets the check mark itself, from the session's value.
    connect(action, &QAction::triggered, this, [this, handler] {
        (this->*handler)();
        // Qt has already flipped the clicked item's mark; this overwrites it, and every other
        // mark, with the values as they stand after the handler.
        UpdateChecks();
    });
    return action;
}

void ViewMenu::UpdateChecks()
{
    const Scanner& s = context_.scanner;
    pip_->setChecked(!s.display.PipHidden);
    actualSize_->setChecked(s.display.ActualVideoSize);
    // This mark follows the window's frameless flag rather than a stored value; with no window it
    // stays off.
    fullScreen_->setChecked(window_ != nullptr && window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    // The video full screen state lives only in this menu's own flag.
    fullScreenVideo_->setChecked(videoFullScreen_);
    orbitGuide_->setChecked(s.display.OrbitGuideHidden);
    hideGraphics_->setChecked(s.acquire.HideGraphics);
    mute_->setChecked(s.settings.SoundsMuted);
    customSound_->setChecked(!s.settings.UseDefaultSound);
    defaultSound_->setChecked(s.settings.UseDefaultSound);
    drawRate_->setChecked(s.display.MinimizeDrawRate);
    processingLoad_->setChecked(s.display.MinimizeProcessingLoad);
}

void ViewMenu::TogglePip()
{
    TogglePictureInPicture(context_.scanner);
    if (hooks_.layout)
        hooks_.layout();
}

void ViewMenu::SwitchPanels()
{
    // Without an altHeld hook, Alt counts as not held.
    const bool alt = hooks_.altHeld && hooks_.altHeld();
    // The layout hook runs only when SwitchViewPanels returns true; the progress hook runs either
    // way.
    if (orvan::SwitchViewPanels(context_.scanner, alt) && hooks_.layout)
        hooks_.layout();
    if (hooks_.raiseProgress)
        hooks_.raiseProgress();
}

void ViewMenu::ToggleActualSize()
{
    orvan::ToggleActualVideoSize(context_.scanner);
    if (hooks_.layout)
        hooks_.layout();
}

void ViewMenu::ToggleFullScreenWithMenu()
{
    if (window_ == nullptr)
        return;
    // Changing the flags hides the window; it comes back maximised either way.
    const bool borderless = window_->windowFlags().testFlag(Qt::FramelessWindowHint);
    window_->setWindowState(Qt::WindowNoState);
    // A framed window becomes frameless and maximised; a second click brings the frame back, still
    // maximised.
    window_->setWindowFlag(Qt::FramelessWindowHint, !borderless);
    window_->showMaximized();
}

void ViewMenu::ToggleFullScreenVideo()
{
    // The flag flips before the hook, so the hook receives the new state.
    videoFullScreen_ = !videoFullScreen_;
    if (hooks_.videoFullScreen)
        hooks_.videoFullScreen(videoFullScreen_);
}

void ViewMenu::ToggleOrbitGuide()
{
    orvan::ToggleOrbitGuide(context_.scanner);
}

void ViewMenu::ToggleHideGraphics()
{
    orvan::ToggleHideGraphics(context_.scanner);
}

void ViewMenu::ToggleMute()
{
    sound_.ToggleMute();
}

void ViewMenu::LoadCustom()
{
    FileDialogRequest request;
    request.title = kLoadCustomSoundTitle;
    request.filter = kLoadCustomSoundFilter;
    request.confirmOverwrite = false;
    // A cancelled dialog gives no path and nothing is loaded; otherwise the path goes to the sound
    // together with the context's reporter.
    if (const std::optional<std::string> path = dialogs_.Open(request))
        sound_.LoadCustomSound(*path, context_.reporter);
}

void ViewMenu::SetDefault()
{
    sound_.SetDefaultSound();
}

void ViewMenu::ToggleDrawRate()
{
    orvan::ToggleMinimizeDrawRate(context_.scanner);
}

void ViewMenu::ToggleProcessingLoad()
{
    // The value before the toggle decides the relayout: only switching the option on calls the
    // layout hook.
    const bool was = context_.scanner.display.MinimizeProcessingLoad;
    orvan::ToggleMinimizeProcessingLoad(context_.scanner, sound_);
    if (!was && hooks_.layout)
        hooks_.layout();
}

void ViewMenu::changeEvent(QEvent* event)
{
    // A language change resets every item's text before the base class sees the event.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QMenu::changeEvent(event);
}

void ViewMenu::Retranslate()
{
    pip_->setText(tr("Picture in Picture"));
    switch_->setText(tr("Switch View Panels"));
    actualSize_->setText(tr("Actual Video Size"));
    fullScreen_->setText(tr("Full Screen with Menu"));
    fullScreenVideo_->setText(tr("Full Screen Video Without Menu"));
    orbitGuide_->setText(tr("Hide Orbit Guide"));
    hideGraphics_->setText(tr("Hide Graphics"));
    sounds_->setTitle(tr("Sounds"));
    mute_->setText(tr("Mute Sounds"));
    customSound_->setText(tr("Load Custom Sound"));
    defaultSound_->setText(tr("Set Default Sound"));
    drawRate_->setText(tr("Minimize Draw Rate"));
    processingLoad_->setText(tr("Minimize Processing Load"));
}

} // namespace orvan
