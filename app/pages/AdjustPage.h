#pragma once
// The "Adjust" page: the tabs "Patch", "Smooth", "Soften", "Edit" and "Texture" with their
// check boxes, sliders and lists, and the "Apply" and "Undo" buttons beside them that act by
// the active tab. The page forwards to the session calls and shows their state again.

#include <array>
#include <cstdint>
#include <memory>

#include <QWidget>

#include "app/AppContext.h"
#include "app/pages/ModelPageDialogs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace orvan {

struct FilterBoxes;
class PageTexts;

// The five check boxes of the Smooth or the Soften tab.
struct FilterBoxWidgets {
    QCheckBox* vertLow = nullptr;
    QCheckBox* horzLow = nullptr;
    QCheckBox* vertHigh = nullptr;
    QCheckBox* horzHigh = nullptr;
    QCheckBox* subtractData = nullptr;
};

class AdjustPage : public QWidget {
    Q_OBJECT
public:
    AdjustPage(AppContext& context, QWidget* parent = nullptr);
    ~AdjustPage() override;

    // Where "Load Texture" and "Save Texture" take their files from (not owned; nullptr
    // restores the desktop dialogs).
    void SetDialogs(ModelPageDialogs* dialogs);

    // Shows the scanner's state again (also runs by itself when a revision it shows moves).
    void Refresh();

    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* UndoButton() const { return undo_; }
    QCheckBox* AutoPatchBox() const { return autoPatch_; }
    QSlider* PatchDistanceSlider() const { return patchSlider_; }
    QLabel* PatchDistanceLabel() const { return patchLabel_; }
    const FilterBoxWidgets& SmoothBoxes() const { return smoothBoxes_; }
    const FilterBoxWidgets& SoftenBoxes() const { return softenBoxes_; }
    QPushButton* SmoothPrimeButton() const { return smoothPrime_; }
    QPushButton* SoftenPrimeButton() const { return softenPrime_; }
    QLabel* SoftenHistoryLabel() const { return softenHistory_; }
    QComboBox* SideList() const { return side_; }
    QSlider* ClipSlider() const { return clipSlider_; }
    QLabel* ClipLabel() const { return clipLabel_; }
    QCheckBox* VolumeBox() const { return volumeBox_; }
    QPushButton* LoadTextureButton() const { return loadTexture_; }
    QPushButton* SaveTextureButton() const { return saveTexture_; }
    QCheckBox* FlipVertBox() const { return flipVert_; }
    QCheckBox* FlipHorzBox() const { return flipHorz_; }
    QCheckBox* ModulateBox() const { return modulate_; }
    QComboBox* AxisList() const { return axis_; }
    QSlider* PositionSlider() const { return positionSlider_; }
    QLabel* PositionLabel() const { return positionLabel_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreatePatchTab();
    QWidget* CreateFilterTab(FilterBoxWidgets& boxes, QPushButton*& prime, FilterBoxes& state);
    QWidget* CreateEditTab();
    QWidget* CreateTextureTab();
    void TabChosen(int index);
    void RefreshIfChanged();

    AppContext& context_;
    Scanner& scanner_;
    PageTexts* texts_ = nullptr;
    std::unique_ptr<ModelPageDialogs> ownDialogs_;
    ModelPageDialogs* dialogs_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* undo_ = nullptr;
    QCheckBox* autoPatch_ = nullptr;
    QSlider* patchSlider_ = nullptr;
    QLabel* patchLabel_ = nullptr;
    bool patchMoved_ = false; // the label names the limit once the slider has moved
    FilterBoxWidgets smoothBoxes_;
    FilterBoxWidgets softenBoxes_;
    QPushButton* smoothPrime_ = nullptr;
    QPushButton* softenPrime_ = nullptr;
    QLabel* softenHistory_ = nullptr;
    QComboBox* side_ = nullptr;
    QSlider* clipSlider_ = nullptr;
    QLabel* clipLabel_ = nullptr;
    QCheckBox* volumeBox_ = nullptr;
    QPushButton* loadTexture_ = nullptr;
    QPushButton* saveTexture_ = nullptr;
    QCheckBox* flipVert_ = nullptr;
    QCheckBox* flipHorz_ = nullptr;
    QCheckBox* modulate_ = nullptr;
    QComboBox* axis_ = nullptr;
    QSlider* positionSlider_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QTimer* watch_ = nullptr;
    std::array<uint64_t, 2> shown_{}; // revisions.page and revisions.grid last shown
};

} // namespace orvan
