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

#include "core/Rounding.h"
#include "session/AdjustActions.h"
#include "session/RenderCommands.h"
#include "session/SelectionLists.h"
#include "session/TextureCommands.h"
#include "surface/Smooth.h"
#include "surface/Soften.h"

namespace orvan {
namespace {

constexpr int kWatchIntervalMs = 100;
constexpr int kPatchDistanceMax = 1000; // until a video source or file gives the frame width

QComboBox* ListBox(const SelectionList& list, const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : list.items)
        box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(list.chosen);
    return box;
}

QCheckBox* Box(const QString& text, const QString& name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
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
    return RoundHalfUp(scanner.scan.FrameHeight / 2.0);
}

} // namespace

AdjustPage::AdjustPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), scanner_(context.scanner),
      ownDialogs_(std::make_unique<QtModelPageDialogs>(this)), dialogs_(ownDialogs_.get())
{
    setObjectName("AdjustPage");
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("adjustTabs");
    tabs_->addTab(CreatePatchTab(), tr("Patch"));
    tabs_->addTab(CreateFilterTab(smoothBoxes_, smoothPrime_, scanner_.surfaceEdit.SmoothBoxes),
                  tr("Smooth"));
    tabs_->addTab(CreateFilterTab(softenBoxes_, softenPrime_, scanner_.surfaceEdit.SoftenBoxes),
                  tr("Soften"));
    tabs_->addTab(CreateEditTab(), tr("Edit"));
    tabs_->addTab(CreateTextureTab(), tr("Texture"));
    tabs_->tabBar()->installEventFilter(this);
    smoothPrime_->setObjectName("smoothPrime");
    softenPrime_->setObjectName("softenPrime");
    softenHistory_ = new QLabel(softenPrime_->parentWidget());
    softenHistory_->setObjectName("softenHistory");
    static_cast<QGridLayout*>(softenPrime_->parentWidget()->layout())->addWidget(softenHistory_, 2, 3);

    apply_ = new QPushButton(tr("Apply"), this);
    apply_->setObjectName("apply");
    undo_ = new QPushButton(tr("Undo"), this);
    undo_->setObjectName("undo");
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
        AdjustApply(scanner_, context_.reporter);
        Refresh();
    });
    connect(undo_, &QPushButton::clicked, this, [this] {
        AdjustUndo(scanner_, context_.reporter);
        Refresh();
    });

    patchSlider_->setMaximum(kPatchDistanceMax);
    // A grid announced before the page was made (a file opened at start) sets the ranges too.
    shown_ = {scanner_.revisions.page, 0};
    Refresh();
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &AdjustPage::RefreshIfChanged);
    watch_->start(kWatchIntervalMs);
}

AdjustPage::~AdjustPage() = default;

void AdjustPage::SetDialogs(ModelPageDialogs* dialogs)
{
    dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QWidget* AdjustPage::CreatePatchTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    autoPatch_ = Box(tr("Auto Patch"), "autoPatch", tab);
    patchLabel_ = new QLabel(tr("Patch Distance Limit"), tab);
    patchLabel_->setObjectName("patchLabel");
    patchSlider_ = Slider("patchDistance", 1, kPatchDistanceMax, tab);
    grid->addWidget(autoPatch_, 0, 0);
    grid->addWidget(patchLabel_, 1, 0);
    grid->addWidget(patchSlider_, 1, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    connect(autoPatch_, &QCheckBox::clicked, this,
            [this](bool checked) { scanner_.surfaceEdit.AutoPatch = checked; });
    connect(patchSlider_, &QSlider::valueChanged, this, [this](int position) {
        patchLabel_->setText(QString("Patch Distance Limit %1").arg(position));
        scanner_.surfaceEdit.PatchDistanceLimit = position;
        scanner_.view.ViewDirty = true;
    });
    return tab;
}

QWidget* AdjustPage::CreateFilterTab(FilterBoxWidgets& boxes, QPushButton*& prime, FilterBoxes& state)
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(tr("Vert."), tab), 0, 0);
    grid->addWidget(new QLabel(tr("Horz."), tab), 1, 0);
    boxes.vertLow = Box(tr("Low"), "vertLow", tab);
    boxes.vertHigh = Box(tr("High"), "vertHigh", tab);
    boxes.horzLow = Box(tr("Low"), "horzLow", tab);
    boxes.horzHigh = Box(tr("High"), "horzHigh", tab);
    boxes.subtractData = Box(tr("Subtract Data"), "subtractData", tab);
    prime = new QPushButton(tr("Prime"), tab);
    grid->addWidget(boxes.vertLow, 0, 1);
    grid->addWidget(boxes.vertHigh, 0, 2);
    grid->addWidget(boxes.horzLow, 1, 1);
    grid->addWidget(boxes.horzHigh, 1, 2);
    grid->addWidget(boxes.subtractData, 2, 1, 1, 2);
    grid->addWidget(prime, 0, 3);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(3, 1);

    const std::pair<QCheckBox*, bool FilterBoxes::*> fields[] = {
        {boxes.vertLow, &FilterBoxes::VertLow},
        {boxes.horzLow, &FilterBoxes::HorzLow},
        {boxes.vertHigh, &FilterBoxes::VertHigh},
        {boxes.horzHigh, &FilterBoxes::HorzHigh},
        {boxes.subtractData, &FilterBoxes::SubtractData}};
    for (const auto& [box, field] : fields)
        connect(box, &QCheckBox::clicked, this, [&state, field](bool checked) { state.*field = checked; });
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
    side_->setToolTip(tr("Side"));
    clipLabel_ = new QLabel(tab);
    clipLabel_->setObjectName("clipLabel");
    const orvan::ClipSlider& bar = scanner_.surfaceEdit.ClipTrackBar;
    clipSlider_ = Slider("clip", bar.Min, bar.Max, tab);
    volumeBox_ = Box(tr("Show Volume Box"), "volumeBox", tab);
    grid->addWidget(new QLabel(tr("Side"), tab), 0, 0);
    grid->addWidget(side_, 0, 1);
    grid->addWidget(volumeBox_, 0, 2);
    grid->addWidget(clipLabel_, 1, 0);
    grid->addWidget(clipSlider_, 1, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(2, 1);

    connect(side_, &QComboBox::activated, this, [this](int item) {
        SurfaceEditState& edit = scanner_.surfaceEdit;
        SelectClipSide(edit.Clip, edit.ClipTrackBar, static_cast<ClipSide>(item), scanner_.scan.FrameWidth,
                       scanner_.scan.FrameHeight);
        scanner_.view.ViewDirty = true;
        Refresh();
    });
    connect(clipSlider_, &QSlider::valueChanged, this, [this](int position) {
        SurfaceEditState& edit = scanner_.surfaceEdit;
        clipLabel_->setText(QString::fromStdString(SetClipPosition(edit.Clip, edit.ClipTrackBar, position)));
        scanner_.view.ViewDirty = true;
    });
    connect(volumeBox_, &QCheckBox::clicked, this,
            [this](bool checked) { SetShowVolumeBox(scanner_, checked); });
    return tab;
}

QWidget* AdjustPage::CreateTextureTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    loadTexture_ = new QPushButton(tr("Load Texture"), tab);
    loadTexture_->setObjectName("loadTexture");
    saveTexture_ = new QPushButton(tr("Save Texture"), tab);
    saveTexture_->setObjectName("saveTexture");
    flipVert_ = Box(tr("Flip Vert."), "flipVert", tab);
    flipHorz_ = Box(tr("Flip Horz."), "flipHorz", tab);
    modulate_ = Box(tr("Modulate"), "modulate", tab);
    axis_ = ListBox(TextureAxisList(), "axis", tab);
    axis_->setToolTip(tr("Axis"));
    positionLabel_ = new QLabel(QString::fromStdString(TexturePositionLabel(0)), tab);
    positionLabel_->setObjectName("positionLabel");
    const int half = HalfHeight(scanner_);
    positionSlider_ = Slider("position", -half, half, tab);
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
    auto flips = [this] { SetTextureFlips(scanner_, flipVert_->isChecked(), flipHorz_->isChecked()); };
    connect(flipVert_, &QCheckBox::clicked, this, flips);
    connect(flipHorz_, &QCheckBox::clicked, this, flips);
    connect(modulate_, &QCheckBox::clicked, this, [this](bool checked) { SetModulate(scanner_, checked); });
    connect(axis_, &QComboBox::activated, this, [this](int item) {
        SelectTextureAxis(scanner_, static_cast<TextureAxis>(item), context_.reporter);
        Refresh();
    });
    connect(positionSlider_, &QSlider::valueChanged, this, [this](int position) {
        MoveTexturePosition(scanner_, position, context_.reporter);
        positionLabel_->setText(QString::fromStdString(TexturePositionLabel(position)));
    });
    return tab;
}

void AdjustPage::TabChosen(int index)
{
    const auto tab = static_cast<AdjustTab>(index);
    SelectAdjustTab(scanner_, tab);
    apply_->setVisible(true);
    undo_->setVisible(tab != AdjustTab::Texture);
    Refresh();
}

bool AdjustPage::eventFilter(QObject* watched, QEvent* event)
{
    // A mouse released over the tabs asks for a redraw.
    if (watched == tabs_->tabBar() && event->type() == QEvent::MouseButtonRelease)
        scanner_.view.ViewDirty = true;
    return QWidget::eventFilter(watched, event);
}

void AdjustPage::Refresh()
{
    const SurfaceEditState& edit = scanner_.surfaceEdit;
    const TextureState& texture = scanner_.modelPages.texture;
    if (scanner_.revisions.grid != shown_[1]) {
        // A new frame size: the patch limit and the texture position follow it.
        const QSignalBlocker a(patchSlider_), b(positionSlider_);
        patchSlider_->setMaximum(std::max(1, scanner_.scan.FrameWidth));
        const int half = HalfHeight(scanner_);
        positionSlider_->setRange(-half, half);
    }
    shown_ = {scanner_.revisions.page, scanner_.revisions.grid};

    apply_->setEnabled(scanner_.video.controls.ApplyEnabled);
    undo_->setEnabled(edit.UndoEnabled);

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
            const QSignalBlocker blocker(box);
            box->setChecked(checked);
        }
    }
    softenHistory_->setText(tr("Soften History %1").arg(scanner_.soften.Count));

    side_->setCurrentIndex(static_cast<int>(edit.ClipTrackBar.Side));
    clipSlider_->setRange(edit.ClipTrackBar.Min, edit.ClipTrackBar.Max);
    clipSlider_->setValue(edit.ClipTrackBar.Position);
    clipLabel_->setText(QString("Clip %1").arg(edit.ClipTrackBar.Position));
    volumeBox_->setChecked(scanner_.modelPages.ShowVolumeBox);

    flipVert_->setChecked(texture.FlipVert);
    flipHorz_->setChecked(texture.FlipHorz);
    modulate_->setChecked(texture.Modulate);
    axis_->setCurrentIndex(static_cast<int>(texture.Axis));
    positionSlider_->setValue(texture.Position);
    positionLabel_->setText(QString::fromStdString(TexturePositionLabel(texture.Position)));
}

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
