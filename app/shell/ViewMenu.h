#pragma once
// The display and sound items of the view panels' context menu. Each toggles its option in the
// session (session/DisplayOptions.h, AngleIndicators.h, AlertSound.h) and sets its check mark
// from the result. The 3D view adds its own items (navigation, render modes) to the same menu.

#include <functional>

#include <QMenu>

#include "app/AppContext.h"
#include "app/shell/FileDialogs.h"
#include "session/AlertSound.h"

class QAction;

namespace orvan {

struct ViewMenuHooks {
    std::function<void()> layout;              // LayoutMainWindow
    std::function<void()> raiseProgress;       // the progress panel to the front
    std::function<void(bool)> videoFullScreen; // the video alone on the whole screen
    std::function<bool()> altHeld;             // the Alt key is down
};

class ViewMenu : public QMenu {
    Q_OBJECT
public:
    ViewMenu(AppContext& context, AlertSound& sound, FileDialogs& dialogs, ViewMenuHooks hooks,
             QWidget* window);

    QAction* PictureInPicture() const { return pip_; }
    QAction* SwitchViewPanels() const { return switch_; }
    QAction* ActualVideoSize() const { return actualSize_; }
    QAction* FullScreenWithMenu() const { return fullScreen_; }
    QAction* FullScreenVideo() const { return fullScreenVideo_; }
    QAction* HideOrbitGuide() const { return orbitGuide_; }
    QAction* HideGraphics() const { return hideGraphics_; }
    QAction* MuteSounds() const { return mute_; }
    QAction* LoadCustomSound() const { return customSound_; }
    QAction* SetDefaultSound() const { return defaultSound_; }
    QAction* MinimizeDrawRate() const { return drawRate_; }
    QAction* MinimizeProcessingLoad() const { return processingLoad_; }

    // The check marks from the session's values.
    void UpdateChecks();

protected:
    void changeEvent(QEvent* event) override;

private:
    QAction* Item(QMenu* menu, bool checkable, void (ViewMenu::*handler)());
    void Retranslate();

    void TogglePip();
    void SwitchPanels();
    void ToggleActualSize();
    void ToggleFullScreenWithMenu();
    void ToggleFullScreenVideo();
    void ToggleOrbitGuide();
    void ToggleHideGraphics();
    void ToggleMute();
    void LoadCustom();
    void SetDefault();
    void ToggleDrawRate();
    void ToggleProcessingLoad();

    AppContext& context_;
    AlertSound& sound_;
    FileDialogs& dialogs_;
    ViewMenuHooks hooks_;
    QWidget* window_;
    bool videoFullScreen_ = false;
    QMenu* sounds_ = nullptr;
    QAction *pip_, *switch_, *actualSize_, *fullScreen_, *fullScreenVideo_, *orbitGuide_, *hideGraphics_;
    QAction *mute_, *customSound_, *defaultSound_, *drawRate_, *processingLoad_;
};

} // namespace orvan
