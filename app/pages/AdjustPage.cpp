/*
 * Builds the Adjust page: five tabs for patching, smoothing, softening, clipping and texture
 * placement, beside shared Apply and Undo buttons. Every control writes straight into the Scanner
 * state in context_, and marks the view dirty where the picture changes. Refresh copies that state
 * back into the widgets with their signals blocked, so showing a value never writes it again. A
 * 100 ms timer compares the page and grid revisions kept in shown_, and the button and Modulate
 * states, with the scanner, and refreshes only when they differ. The tab indices 0 to 4 are the
 * AdjustTab values that TabChosen casts to.
 */
#include "app/pages/AdjustPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "core/Rounding.h"
#include "session/AdjustActions.h"
#include "session/ControlHints.h"
#include "session/RenderCommands.h"
#include "session/SelectionLists.h"
#include "session/TextureCommands.h"
#include "surface/Smooth.h"
#include "surface/Soften.h"

namespace orvan {
namespace {

// The period of the poll in RefreshIfChanged; changes made elsewhere appear on the page within
// about this time.
constexpr int kWatchIntervalMs = 100;
constexpr int kPatchDistanceMax = 1000; // until a video source or file gives the frame width
// Used with its sign for the clip and texture labels, and negated to 8888 for the patch label,
// whose slider never goes below 1.
constexpr int kWidestValue = -8888;     // the widest slider value a label shows

QComboBox* ListBox(const SelectionList& list, const char* name, QWidget* parent)
{
    // The items are added as they are; Refresh later shows them again through ShowList with
    // translated texts.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : list.items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(list.chosen);
    return box;
}

QCheckBox* Box(const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    return box;
}

QSlider* Slider(const char* name, int minimum, int maximum, QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setRange(minimum, maximum);
    slider->setMinimumWidth(180);
    return slider;
}

// The Texture "Position" range: half the frame height either way.
int HalfHeight(const Scanner& scanner)
{
    // For example a frame 480 high gives 240, so the Position slider runs from -240 to 240.
    return RoundHalfUp(scanner.scan.FrameHeight / 2.0);
}

} // namespace

AdjustPage::AdjustPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), scanner_(context.scanner),
      ownDialogs_(std::make_unique<QtModelPageDialogs>(this)), dialogs_(ownDialogs_.get())
{
    setObjectName("AdjustPage");
    texts_ = new PageTexts(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("adjustTabs");
    // The tabs are added in AdjustTab order. TabChosen turns the tab index straight into that
    // enum, so reordering here changes which tab SelectAdjustTab receives.
    tabs_->addTab(CreatePatchTab(), QString());
    tabs_->addTab(CreateFilterTab(smoothBoxes_, smoothPrime_, scanner_.surfaceEdit.SmoothBoxes), QString());
    tabs_->addTab(CreateFilterTab(softenBoxes_, softenPrime_, scanner_.surfaceEdit.SoftenBoxes), QString());
    tabs_->addTab(CreateEditTab(), QString());
    tabs_->addTab(CreateTextureTab(), QString());
    texts_->Tab(tabs_, 0, QT_TR_NOOP("Patch"), QT_TR_NOOP("Fill the holes of the surface"));
    texts_->Tab(tabs_, 1, QT_TR_NOOP("Smooth"), QT_TR_NOOP("Smooth the depths of the scan"));
    texts_->Tab(tabs_, 2, QT_TR_NOOP("Soften"), QT_TR_NOOP("Soften the shading of the surface"));
    texts_->Tab(tabs_, 3, QT_TR_NOOP("Edit"), QT_TR_NOOP("Clip the model at its six sides"));
    texts_->Tab(tabs_, 4, QT_TR_NOOP("Texture"),
                QT_TR_NOOP("Load, save and place the model's colour picture"));
    // The tab bar's events reach eventFilter, which marks the view dirty on a mouse release.
    tabs_->tabBar()->installEventFilter(this);
    smoothPrime_->setObjectName("smoothPrime");
    softenPrime_->setObjectName("softenPrime");
    // The soften history label goes into the Soften tab's grid, found through its Prime button's
    // parent, at row 2 column 3 beside Subtract Data.
    softenHistory_ = new QLabel(softenPrime_->parentWidget());
    softenHistory_->setObjectName("softenHistory");
    // The cast holds because CreateFilterTab gives each filter tab a QGridLayout.
    static_cast<QGridLayout*>(softenPrime_->parentWidget()->layout())->addWidget(softenHistory_, 2, 3);

    apply_ = new QPushButton(this);
    apply_->setObjectName("apply");
    undo_ = new QPushButton(this);
    undo_->setObjectName("undo");
    texts_->Button(apply_, QT_TR_NOOP("Apply"),
                   QT_TR_NOOP("Apply the settings of the open tab to the model"));
    texts_->Button(undo_, QT_TR_NOOP("Undo"), QT_TR_NOOP("Take back the last Apply of the open tab"));
    texts_->Button(smoothPrime_, QT_TR_NOOP("Prime"),
                   QT_TR_NOOP("Take the model as it is now as the start for smoothing"));
    texts_->Button(softenPrime_, QT_TR_NOOP("Prime"),
                   QT_TR_NOOP("Take the model as it is now as the start for softening"));
    texts_->Control(softenHistory_, QT_TR_NOOP("Soften History"),
                    QT_TR_NOOP("How often the surface was softened"));
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(apply_);
    buttons->addWidget(undo_);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(tabs_, &QTabWidget::currentChanged, this, &AdjustPage::TabChosen);
    connect(apply_, &QPushButton::clicked, this, [this] {
        // Apply and Undo run the session action and then Refresh, since the action can change both
        // the model and the enabled state of the buttons.
        AdjustApply(scanner_, context_.reporter);
        Refresh();
    });
    connect(undo_, &QPushButton::clicked, this, [this] {
        AdjustUndo(scanner_, context_.reporter);
        Refresh();
    });

    patchSlider_->setMaximum(kPatchDistanceMax);
    // Refresh is handed to texts_ to run after it applies its texts, so the labels and widths that
    // Refresh sets are rebuilt with them.
    texts_->SetAfterApply([this] { Refresh(); });
    // A grid announced before the page was made (a file opened at start) sets the ranges too.
    shown_ = {scanner_.revisions.page, 0};
    Refresh();
    // The timer starts only after the first Refresh, so its first comparison is made against what
    // is already shown.
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &AdjustPage::RefreshIfChanged);
    watch_->start(kWatchIntervalMs);
}

AdjustPage::~AdjustPage() = default;

void AdjustPage::SetDialogs(ModelPageDialogs* dialogs)
{
    // A null pointer falls back to the page's own dialogs, so dialogs_ is never null.
    dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QWidget* AdjustPage::CreatePatchTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    autoPatch_ = Box("autoPatch", tab);
    patchLabel_ = new QLabel(tab);
    patchLabel_->setObjectName("patchLabel");
    patchSlider_ = Slider("patchDistance", 1, kPatchDistanceMax, tab);
    patchLabel_->setBuddy(patchSlider_);
    texts_->Button(autoPatch_, QT_TR_NOOP("Auto Patch"),
                   QT_TR_NOOP("Fill the holes every time the surface is built"));
    texts_->Control(patchSlider_, QT_TR_NOOP("Patch Distance Limit"),
                    QT_TR_NOOP("The widest hole, in cells, that a patch fills"));
    grid->addWidget(autoPatch_, 0, 0);
    grid->addWidget(patchLabel_, 1, 0);
    grid->addWidget(patchSlider_, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    connect(autoPatch_, &QCheckBox::toggled, this,
            [this](bool checked) { scanner_.surfaceEdit.AutoPatch = checked; });
    connect(patchSlider_, &QSlider::valueChanged, this, [this](int position) {
        // patchMoved_ is set by the first change of value and nothing on this page clears it. From
        // then on, Refresh shows the number in the label.
        patchMoved_ = true;
        patchLabel_->setText(tr("Patch Distance Limit %1").arg(position));
        // The slider position goes straight into PatchDistanceLimit, in cells.
        scanner_.surfaceEdit.PatchDistanceLimit = position;
        scanner_.view.ViewDirty = true;
    });
    return tab;
}

QWidget* AdjustPage::CreateFilterTab(FilterBoxWidgets& boxes, QPushButton*& prime, FilterBoxes& state)
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    auto* vert = new QLabel(tab);
    auto* horz = new QLabel(tab);
    texts_->Label(vert, QT_TR_NOOP("Vert."));
    texts_->Label(horz, QT_TR_NOOP("Horz."));
    grid->addWidget(vert, 0, 0);
    grid->addWidget(horz, 1, 0);
    boxes.vertLow = Box("vertLow", tab);
    boxes.vertHigh = Box("vertHigh", tab);
    boxes.horzLow = Box("horzLow", tab);
    boxes.horzHigh = Box("horzHigh", tab);
    boxes.subtractData = Box("subtractData", tab);
    texts_->Button(boxes.vertLow, QT_TR_NOOP("Low"), QT_TR_NOOP("A gentle filter along the columns"));
    texts_->Button(boxes.vertHigh, QT_TR_NOOP("High"), QT_TR_NOOP("A strong filter along the columns"));
    texts_->Button(boxes.horzLow, QT_TR_NOOP("Low"), QT_TR_NOOP("A gentle filter along the rows"));
    texts_->Button(boxes.horzHigh, QT_TR_NOOP("High"), QT_TR_NOOP("A strong filter along the rows"));
    texts_->Button(boxes.subtractData, QT_TR_NOOP("Subtract Data"),
                   QT_TR_NOOP("Keep only what the filter takes away: the fine detail"));
    prime = new QPushButton(tab);
    grid->addWidget(boxes.vertLow, 0, 1);
    grid->addWidget(boxes.vertHigh, 0, 2);
    grid->addWidget(boxes.horzLow, 1, 1);
    grid->addWidget(boxes.horzHigh, 1, 2);
    grid->addWidget(boxes.subtractData, 2, 1, 1, 2);
    grid->addWidget(prime, 0, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(3, 1);

    // Each box is paired with its flag by a member pointer, so one handler shape serves both the
    // Smooth and the Soften tab. The handler writes into the state passed in, which is captured by
    // reference.
    const std::pair<QCheckBox*, bool FilterBoxes::*> fields[] = {
        {boxes.vertLow, &FilterBoxes::VertLow},
        {boxes.horzLow, &FilterBoxes::HorzLow},
        {boxes.vertHigh, &FilterBoxes::VertHigh},
        {boxes.horzHigh, &FilterBoxes::HorzHigh},
        {boxes.subtractData, &FilterBoxes::SubtractData}};
    for (const auto& [box, field] : fields)
        connect(box, &QCheckBox::toggled, this, [&state, field](bool checked) { state.*field = checked; });
    // The tab tells which filter it serves by comparing the address of state with the smooth
    // boxes. Prime calls PrimeDepths for Smooth and PrimeNormals for Soften.
    const bool smooth = &state == &scanner_.surfaceEdit.SmoothBoxes;
    connect(prime, &QPushButton::clicked, this, [this, smooth] {
        if (smooth)
            PrimeDepths(scanner_.scan);
        else
            PrimeNormals(scanner_.scan, scanner_.surfaceEdit);
    });
    return tab;
}

QWidget* AdjustPage::CreateEditTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    side_ = ListBox(ClipSideList(), "side", tab);
    clipLabel_ = new QLabel(tab);
    clipLabel_->setObjectName("clipLabel");
    const orvan::ClipSlider& bar = scanner_.surfaceEdit.ClipTrackBar;
    // The slider's starting range comes from the clip track bar, and Refresh sets it again from
    // the same fields each time.
    clipSlider_ = Slider("clip", bar.Min, bar.Max, tab);
    clipLabel_->setBuddy(clipSlider_);
    volumeBox_ = Box("volumeBox", tab);
    auto* sideLabel = new QLabel(tab);
    sideLabel->setBuddy(side_);
    texts_->Label(sideLabel, QT_TR_NOOP("Side"));
    texts_->Control(side_, QT_TR_NOOP("Side"),
                    QT_TR_NOOP("The side of the model the Clip slider moves; Reset takes all clipping back"));
    texts_->Control(clipSlider_, QT_TR_NOOP("Clip"),
                    QT_TR_NOOP("Move the chosen side of the clip box into the model"));
    texts_->Button(volumeBox_, QT_TR_NOOP("Show Volume Box"), QT_TR_NOOP("Draw the clip box over the model"));
    grid->addWidget(sideLabel, 0, 0);
    grid->addWidget(side_, 0, 1);
    grid->addWidget(volumeBox_, 0, 2);
    grid->addWidget(clipLabel_, 1, 0);
    grid->addWidget(clipSlider_, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);

    // activated fires only on a choice made by the user, not on the setCurrentIndex in Refresh.
    // After SelectClipSide works on the side with the frame size, Refresh loads the slider with
    // the track bar's side, range and position.
    connect(side_, &QComboBox::activated, this, [this](int item) {
        SurfaceEditState& edit = scanner_.surfaceEdit;
        SelectClipSide(edit.Clip, edit.ClipTrackBar, static_cast<ClipSide>(item), scanner_.scan.FrameWidth,
                       scanner_.scan.FrameHeight);
        scanner_.view.ViewDirty = true;
        Refresh();
    });
    connect(clipSlider_, &QSlider::valueChanged, this, [this](int position) {
        SurfaceEditState& edit = scanner_.surfaceEdit;
        // The position goes to SetClipPosition together with both the clip box and the track bar.
        SetClipPosition(edit.Clip, edit.ClipTrackBar, position);
        clipLabel_->setText(tr("Clip %1").arg(position));
        scanner_.view.ViewDirty = true;
    });
    connect(volumeBox_, &QCheckBox::toggled, this,
            [this](bool checked) { SetShowVolumeBox(scanner_, checked); });
    return tab;
}

QWidget* AdjustPage::CreateTextureTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    loadTexture_ = new QPushButton(tab);
    loadTexture_->setObjectName("loadTexture");
    saveTexture_ = new QPushButton(tab);
    saveTexture_->setObjectName("saveTexture");
    flipVert_ = Box("flipVert", tab);
    flipHorz_ = Box("flipHorz", tab);
    modulate_ = Box("modulate", tab);
    axis_ = ListBox(TextureAxisList(), "axis", tab);
    positionLabel_ = new QLabel(tab);
    positionLabel_->setObjectName("positionLabel");
    const int half = HalfHeight(scanner_);
    positionSlider_ = Slider("position", -half, half, tab);
    positionLabel_->setBuddy(positionSlider_);
    texts_->Button(loadTexture_, QT_TR_NOOP("Load Texture"),
                   QT_TR_NOOP("Put a picture file (BMP or JPG) on the model"));
    texts_->Button(saveTexture_, QT_TR_NOOP("Save Texture"),
                   QT_TR_NOOP("Save the model's colour picture as a BMP file"));
    texts_->Button(flipVert_, QT_TR_NOOP("Flip Vert."), QT_TR_NOOP("Turn the texture upside down"));
    texts_->Button(flipHorz_, QT_TR_NOOP("Flip Horz."), QT_TR_NOOP("Mirror the texture left to right"));
    texts_->Button(modulate_, QT_TR_NOOP("Modulate"),
                   QT_TR_NOOP("Shade the texture with the model's lighting; off shows its colours flat"));
    texts_->Control(axis_, QT_TR_NOOP("Axis"),
                    QT_TR_NOOP("The direction the Position slider moves the texture; Reset puts it back"));
    texts_->Control(positionSlider_, QT_TR_NOOP("Position"), QT_TR_NOOP("Shift the texture over the model"));
    grid->addWidget(loadTexture_, 0, 0);
    grid->addWidget(saveTexture_, 1, 0);
    grid->addWidget(flipVert_, 0, 1);
    grid->addWidget(flipHorz_, 1, 1);
    grid->addWidget(modulate_, 2, 1);
    grid->addWidget(axis_, 0, 2);
    grid->addWidget(positionLabel_, 1, 2);
    grid->addWidget(positionSlider_, 2, 2);
    grid->setColumnStretch(3, 1);

    connect(loadTexture_, &QPushButton::clicked, this, [this] {
        // Loading is ignored until a grid is ready or a model file is loaded.
        if (!scanner_.acquire.GridReady && !scanner_.file.ModelFileLoaded)
            return;
        const std::optional<std::string> path =
            dialogs_->OpenFile(tr("Load Texture"), "bmp Texture (*.bmp);;jpg Texture (*.jpg)",
                               QString::fromStdString(scanner_.acquire.DataFolder + "scan/"));
        LoadTextureFromFile(scanner_, path, context_.reporter);
    });
    connect(saveTexture_, &QPushButton::clicked, this, [this] {
        SaveTextureToFile(
            scanner_, [this] { return dialogs_->SaveFile(tr("Save Texture"), "Texture (*.bmp)"); },
            context_.reporter);
    });
    // Both flip boxes share one handler that reads both of them, so either toggle sends the full
    // pair of flips.
    auto flips = [this] { SetTextureFlips(scanner_, flipVert_->isChecked(), flipHorz_->isChecked()); };
    connect(flipVert_, &QCheckBox::toggled, this, flips);
    connect(flipHorz_, &QCheckBox::toggled, this, flips);
    connect(modulate_, &QCheckBox::toggled, this, [this](bool checked) { SetModulate(scanner_, checked); });
    connect(axis_, &QComboBox::activated, this, [this](int item) {
        SelectTextureAxis(scanner_, static_cast<TextureAxis>(item), context_.reporter);
        Refresh();
    });
    connect(positionSlider_, &QSlider::valueChanged, this, [this](int position) {
        // The label is built through TexturePositionLabel and translated in this class's context,
        // just as Refresh builds it.
        MoveTexturePosition(scanner_, position, context_.reporter);
        positionLabel_->setText(
            TranslateNumbered(staticMetaObject.className(), TexturePositionLabel(position)));
    });
    return tab;
}

void AdjustPage::TabChosen(int index)
{
    const auto tab = static_cast<AdjustTab>(index);
    SelectAdjustTab(scanner_, tab);
    // Apply shows on every tab; Undo is hidden on the Texture tab only.
    apply_->setVisible(true);
    undo_->setVisible(tab != AdjustTab::Texture);
    Refresh();
}

bool AdjustPage::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse released over the tabs asks for a redraw.
    if (watched == tabs_->tabBar() && event->type() == QEvent::MouseButtonRelease)
        scanner_.view.ViewDirty = true;
    // The event is always passed on, so the tab bar still handles the click.
    return QWidget::eventFilter(watched, event);
}

void AdjustPage::Refresh()
{
    const SurfaceEditState& edit = scanner_.surfaceEdit;
    const TextureState& texture = scanner_.modelPages.texture;
    // shown_[1] holds the grid revision last shown; a difference means the frame size may have
    // changed.
    if (scanner_.revisions.grid != shown_[1]) {
        // A new frame size: the patch limit and the texture position follow it.
        const QSignalBlocker a(patchSlider_), b(positionSlider_);
        // For example a frame 640 wide allows patches up to 640 cells. A zero width still gives 1,
        // the slider's minimum.
        patchSlider_->setMaximum(std::max(1, scanner_.scan.FrameWidth));
        const int half = HalfHeight(scanner_);
        positionSlider_->setRange(-half, half);
    }
    // Stored before the widgets are set, so the next poll treats this state as the one shown.
    shown_ = {scanner_.revisions.page, scanner_.revisions.grid};

    const ControlState apply = PageControlState(scanner_, ScanPage{}, PageControl::AdjustApply);
    const ControlState undo = PageControlState(scanner_, ScanPage{}, PageControl::AdjustUndo);
    // Each button is enabled from the page-control rules, and gets the reason when it is turned
    // off.
    texts_->Enable(apply_, apply.Enabled, apply.DisabledReason);
    texts_->Enable(undo_, undo.Enabled, undo.DisabledReason);

    // Every widget set below is blocked, so setting it does not fire its handler, write the value
    // back or mark the view dirty.
    const QSignalBlocker b1(autoPatch_), b2(side_), b3(clipSlider_), b4(volumeBox_), b5(flipVert_),
        b6(flipHorz_), b7(modulate_), b8(axis_), b9(positionSlider_);
    autoPatch_->setChecked(edit.AutoPatch);
    const std::pair<const FilterBoxWidgets*, const FilterBoxes*> filters[] = {
        {&smoothBoxes_, &edit.SmoothBoxes}, {&softenBoxes_, &edit.SoftenBoxes}};
    for (const auto& [widgets, state] : filters) {
        const std::pair<QCheckBox*, bool> boxes[] = {{widgets->vertLow, state->VertLow},
                                                     {widgets->horzLow, state->HorzLow},
                                                     {widgets->vertHigh, state->VertHigh},
                                                     {widgets->horzHigh, state->HorzHigh},
                                                     {widgets->subtractData, state->SubtractData}};
        for (const auto& [box, checked] : boxes) {
            // The filter boxes are not among the blockers above, so each is blocked on its own
            // here.
            const QSignalBlocker blocker(box);
            box->setChecked(checked);
        }
    }
    softenHistory_->setText(tr("Soften History %1").arg(scanner_.soften.Count));

    // The lists are shown again through the translator, so a language change appears in them at
    // the next Refresh.
    ShowList(side_, ClipSideList(), [this](const std::string& item) { return texts_->Translate(item); });
    side_->setCurrentIndex(static_cast<int>(edit.ClipTrackBar.Side));
    // The range is set before the value, so the track bar's position is not clamped by the
    // previous side's range.
    clipSlider_->setRange(edit.ClipTrackBar.Min, edit.ClipTrackBar.Max);
    clipSlider_->setValue(edit.ClipTrackBar.Position);
    clipLabel_->setText(tr("Clip %1").arg(edit.ClipTrackBar.Position));
    ShowList(axis_, TextureAxisList(), [this](const std::string& item) { return texts_->Translate(item); });
    // Wide enough for any value of a frame up to 9999 pixels either way, so the sliders beside
    // them stay in place.
    FixWidth(clipLabel_, {tr("Clip %1").arg(kWidestValue)});
    FixWidth(patchLabel_, {tr("Patch Distance Limit"), tr("Patch Distance Limit %1").arg(-kWidestValue)});
    FixWidth(positionLabel_,
             {TranslateNumbered(staticMetaObject.className(), TexturePositionLabel(kWidestValue))});
    // Until the patch slider is first moved, the label shows only its name, without a number.
    patchLabel_->setText(patchMoved_ ? tr("Patch Distance Limit %1").arg(patchSlider_->value())
                                     : tr("Patch Distance Limit"));
    volumeBox_->setChecked(scanner_.modelPages.ShowVolumeBox);

    flipVert_->setChecked(texture.FlipVert);
    flipHorz_->setChecked(texture.FlipHorz);
    modulate_->setChecked(texture.Modulate);
    axis_->setCurrentIndex(static_cast<int>(texture.Axis));
    // The value is set after the grid block above has given the range for the current frame
    // height.
    positionSlider_->setValue(texture.Position);
    positionLabel_->setText(
        TranslateNumbered(staticMetaObject.className(), TexturePositionLabel(texture.Position)));
}

// Modulate is compared as well as the buttons. Any difference, like a new revision, redraws the
// whole page through Refresh.
void AdjustPage::RefreshIfChanged()
{
    // The buttons' states are also set by the video start and the scan session reset.
    if (scanner_.revisions.page != shown_[0] || scanner_.revisions.grid != shown_[1] ||
        apply_->isEnabled() != scanner_.video.controls.ApplyEnabled ||
        undo_->isEnabled() != scanner_.surfaceEdit.UndoEnabled ||
        modulate_->isChecked() != scanner_.modelPages.texture.Modulate)
        Refresh();
}

} // namespace orvan
