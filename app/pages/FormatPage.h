#pragma once
// The "Format" page: how the 3D view draws the scan ("Render", "Output", "Point Size", "Wire
// Frame", "Reset View") and the colour scheme ("Select Entity", the "Red", "Green" and "Blue"
// sliders, "Flip Gradient", "Hide Gradient", "Preset"). The page only forwards to the session
// calls and shows their state again.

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
class QTimer;

namespace orvan {

class PageTexts;

class FormatPage : public QWidget {
    Q_OBJECT
public:
    FormatPage(AppContext& context, QWidget* parent = nullptr);
    ~FormatPage() override;

    // Where the page's file choices come from (not owned; nullptr restores the desktop dialogs).
    void SetDialogs(ModelPageDialogs* dialogs);

    // Shows the scanner's state again (also runs by itself when revisions.page moves).
    void Refresh();

    QComboBox* RenderList() const { return render_; }
    QComboBox* OutputList() const { return output_; }
    QComboBox* PointSizeList() const { return pointSize_; }
    QComboBox* EntityList() const { return entity_; }
    QComboBox* PresetList() const { return preset_; }
    QSlider* Slider(int component) const { return sliders_[component]; }
    QLabel* SliderLabel(int component) const { return sliderLabels_[component]; }
    QCheckBox* WireFrameBox() const { return wireFrame_; }
    QCheckBox* FlipGradientBox() const { return flipGradient_; }
    QCheckBox* HideGradientBox() const { return hideGradient_; }
    QPushButton* ResetViewButton() const { return resetView_; }

signals:
    // "Reset View": the 3D view returns to its start view.
    void resetViewRequested();
    // "Surface" during a running scan, answered Yes: the scan session pauses.
    void pauseScanRequested();

private:
    QWidget* CreateViewGroup();
    QWidget* CreateColorGroup();
    void RenderChosen(int item);
    void PresetChosen(int item);
    void RefreshIfChanged();

    AppContext& context_;
    Scanner& scanner_;
    PageTexts* texts_ = nullptr;
    std::unique_ptr<ModelPageDialogs> ownDialogs_;
    ModelPageDialogs* dialogs_ = nullptr;
    QComboBox* render_ = nullptr;
    QComboBox* output_ = nullptr;
    QComboBox* pointSize_ = nullptr;
    QCheckBox* wireFrame_ = nullptr;
    QPushButton* resetView_ = nullptr;
    QComboBox* entity_ = nullptr;
    QComboBox* preset_ = nullptr;
    QSlider* sliders_[3] = {};
    QLabel* sliderLabels_[3] = {};
    QCheckBox* flipGradient_ = nullptr;
    QCheckBox* hideGradient_ = nullptr;
    QTimer* watch_ = nullptr;
    uint64_t shownRevision_ = 0;
};

} // namespace orvan
