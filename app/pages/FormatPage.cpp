#include "app/pages/FormatPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include "session/ColorSchemePage.h"
#include "session/RenderCommands.h"
#include "session/SelectionLists.h"
#include "session/TextureCommands.h"

namespace orvan {
namespace {

// How often the page looks whether something else changed what it shows.
constexpr int kWatchIntervalMs = 100;

QComboBox* ListBox(const SelectionList& list, const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    for (const std::string& item : list.items)
        box->addItem(QString::fromStdString(item));
    if (!list.text.empty()) {
        box->setPlaceholderText(QString::fromStdString(list.text));
        box->setCurrentIndex(-1);
    } else {
        box->setCurrentIndex(list.chosen);
    }
    return box;
}

} // namespace

FormatPage::FormatPage(AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), scanner_(context.scanner),
      ownDialogs_(std::make_unique<QtModelPageDialogs>(this)), dialogs_(ownDialogs_.get())
{
    setObjectName("FormatPage");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(CreateViewGroup());
    layout->addWidget(CreateColorGroup());
    layout->addStretch(1);

    // At start the first entity is selected while the list still reads "Select...".
    SelectColorEntity(scanner_, 0);
    Refresh();

    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &FormatPage::RefreshIfChanged);
    watch_->start(kWatchIntervalMs);
}

FormatPage::~FormatPage() = default;

void FormatPage::SetDialogs(ModelPageDialogs* dialogs)
{
    dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QWidget* FormatPage::CreateViewGroup()
{
    auto* group = new QGroupBox(tr("View"), this);
    auto* grid = new QGridLayout(group);
    render_ = ListBox(orvan::RenderList(scanner_), "render", group);
    render_->setToolTip(tr("Render"));
    output_ = ListBox(orvan::OutputList(scanner_), "output", group);
    output_->setToolTip(tr("Output"));
    pointSize_ = ListBox(orvan::PointSizeList(scanner_), "pointSize", group);
    pointSize_->setToolTip(tr("Point Size"));
    wireFrame_ = new QCheckBox(tr("Wire Frame"), group);
    wireFrame_->setObjectName("wireFrame");
    resetView_ = new QPushButton(tr("Reset View"), group);
    resetView_->setObjectName("resetView");

    grid->addWidget(new QLabel(tr("Render"), group), 0, 0);
    grid->addWidget(render_, 0, 1);
    grid->addWidget(new QLabel(tr("Output"), group), 1, 0);
    grid->addWidget(output_, 1, 1);
    grid->addWidget(new QLabel(tr("Point Size"), group), 2, 0);
    grid->addWidget(pointSize_, 2, 1);
    grid->addWidget(wireFrame_, 0, 2);
    grid->addWidget(resetView_, 2, 2);

    connect(render_, &QComboBox::activated, this, &FormatPage::RenderChosen);
    connect(output_, &QComboBox::activated, this, [this](int item) {
        SelectOutputMode(scanner_, item);
        Refresh();
    });
    connect(pointSize_, &QComboBox::activated, this, [this](int item) { SelectPointSize(scanner_, item); });
    connect(wireFrame_, &QCheckBox::clicked, this, [this](bool checked) { SetWireFrame(scanner_, checked); });
    connect(resetView_, &QPushButton::clicked, this, &FormatPage::resetViewRequested);
    return group;
}

QWidget* FormatPage::CreateColorGroup()
{
    auto* group = new QGroupBox(tr("Colors"), this);
    auto* grid = new QGridLayout(group);
    entity_ = ListBox(SelectEntityList(), "entity", group);
    entity_->setToolTip(tr("Select Entity"));
    preset_ = ListBox(ColorPresetList(), "preset", group);
    preset_->setToolTip(tr("Preset"));
    grid->addWidget(entity_, 0, 0);
    grid->addWidget(preset_, 0, 1);

    const char* names[3] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        sliderLabels_[c] = new QLabel(group);
        sliderLabels_[c]->setObjectName(QString(names[c]) + "Label");
        sliderLabels_[c]->setMinimumWidth(sliderLabels_[c]->fontMetrics().horizontalAdvance("Green 255 "));
        sliders_[c] = new QSlider(Qt::Horizontal, group);
        sliders_[c]->setObjectName(names[c]);
        sliders_[c]->setRange(0, 255);
        sliders_[c]->setMinimumWidth(160);
        grid->addWidget(sliderLabels_[c], c + 1, 0);
        grid->addWidget(sliders_[c], c + 1, 1);
        connect(sliders_[c], &QSlider::valueChanged, this, [this, c](int position) {
            MoveColorSlider(scanner_, static_cast<ColorComponent>(c), position);
            Refresh();
        });
    }
    flipGradient_ = new QCheckBox(tr("Flip Gradient"), group);
    flipGradient_->setObjectName("flipGradient");
    hideGradient_ = new QCheckBox(tr("Hide Gradient"), group);
    hideGradient_->setObjectName("hideGradient");
    grid->addWidget(flipGradient_, 1, 2);
    grid->addWidget(hideGradient_, 2, 2);

    connect(entity_, &QComboBox::activated, this, [this](int item) {
        SelectColorEntity(scanner_, item);
        Refresh();
    });
    connect(preset_, &QComboBox::activated, this, &FormatPage::PresetChosen);
    connect(flipGradient_, &QCheckBox::clicked, this,
            [this](bool checked) { SetFlipGradient(scanner_, checked); });
    connect(hideGradient_, &QCheckBox::clicked, this,
            [this](bool checked) { SetHideGradient(scanner_, checked); });
    return group;
}

void FormatPage::RenderChosen(int item)
{
    SelectRenderMode(scanner_, item, context_.reporter, [this] { emit pauseScanRequested(); });
    Refresh();
}

void FormatPage::PresetChosen(int item)
{
    ChooseColorPreset(scanner_, static_cast<ColorPreset>(item), [this] {
        const std::optional<std::string> path =
            dialogs_->OpenFile(tr("Select Background Image"), "BMP (*.bmp);;JPG (*.jpg)", QString());
        return SelectBackgroundImage(scanner_, path, context_.reporter);
    });
    Refresh();
}

void FormatPage::Refresh()
{
    shownRevision_ = scanner_.revisions.page;
    const ViewSettings& view = scanner_.view;
    const ColorPageState& colors = scanner_.modelPages.colors;
    {
        const QSignalBlocker a(render_), b(output_), c(pointSize_), d(wireFrame_), e(flipGradient_),
            f(hideGradient_);
        render_->setCurrentIndex(view.RenderMode >= 1 && view.RenderMode <= 4 ? view.RenderMode - 1 : -1);
        output_->setCurrentIndex(view.OutputMode >= 1 && view.OutputMode <= 4 ? view.OutputMode - 1 : -1);
        pointSize_->setCurrentIndex(view.PointSize >= 1 && view.PointSize <= 5 ? view.PointSize - 1 : -1);
        wireFrame_->setChecked(scanner_.modelPages.WireFrame);
        flipGradient_->setChecked(colors.FlipGradient);
        hideGradient_->setChecked(colors.HideGradient);
    }
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker blocker(sliders_[c]);
        sliders_[c]->setValue(colors.Sliders[static_cast<size_t>(c)]);
        sliderLabels_[c]->setText(QString::fromStdString(
            ColorSliderLabel(static_cast<ColorComponent>(c), colors.Sliders[static_cast<size_t>(c)])));
    }
}

void FormatPage::RefreshIfChanged()
{
    // Some callers set the modes without announcing it (a session reset shows points).
    const ViewSettings& view = scanner_.view;
    if (scanner_.revisions.page != shownRevision_ || render_->currentIndex() != view.RenderMode - 1 ||
        output_->currentIndex() != view.OutputMode - 1 || pointSize_->currentIndex() != view.PointSize - 1)
        Refresh();
}

} // namespace orvan
