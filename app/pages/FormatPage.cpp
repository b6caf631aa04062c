/*
 * Builds the Format page from a View group (render mode, output colours, point size, wire frame,
 * reset view) and a Colors group (entity, preset, three colour sliders, two gradient boxes), and
 * keeps it in step with the scanner state. Each user action calls a session command on scanner_,
 * and most then call Refresh. Refresh reads that state back into the widgets with their signals
 * blocked, so writing it back does not issue the commands again. A timer calls RefreshIfChanged
 * every 100 ms to catch changes made elsewhere. File dialogs go through dialogs_, which SetDialogs
 * can swap out.
 */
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

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "session/ColorSchemePage.h"
#include "session/RenderCommands.h"
#include "session/SelectionLists.h"
#include "session/TextureCommands.h"

namespace orvan {
namespace {

// How often the page looks whether something else changed what it shows.
constexpr int kWatchIntervalMs = 100;

// A list with non-empty text shows that text as a placeholder with no item selected (index -1);
// otherwise the list's chosen index is selected, so a list must have one or the other.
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
    // texts_ must exist before the groups are built, because each group hands its titles, labels
    // and hints to it.
    texts_ = new PageTexts(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(CreateViewGroup());
    layout->addWidget(CreateColorGroup());
    layout->addStretch(1);

    // At start the first entity is selected while the list still reads "Select...".
    SelectColorEntity(scanner_, 0);
    // Runs Refresh again after texts_ applies its texts, so the list items and slider labels that
    // Refresh translates are redone too.
    texts_->SetAfterApply([this] { Refresh(); });
    Refresh();

    // The timer is parented to the page, so it stops when the page is destroyed.
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &FormatPage::RefreshIfChanged);
    watch_->start(kWatchIntervalMs);
}

FormatPage::~FormatPage() = default;

void FormatPage::SetDialogs(ModelPageDialogs* dialogs)
{
    // Passing null goes back to the page's own dialogs, so dialogs_ is never left null.
    dialogs_ = dialogs != nullptr ? dialogs : ownDialogs_.get();
}

QWidget* FormatPage::CreateViewGroup()
{
    auto* group = new QGroupBox(this);
    texts_->Title(group, QT_TR_NOOP("View"));
    auto* grid = new QGridLayout(group);
    render_ = ListBox(orvan::RenderList(scanner_), "render", group);
    output_ = ListBox(orvan::OutputList(scanner_), "output", group);
    pointSize_ = ListBox(orvan::PointSizeList(scanner_), "pointSize", group);
    wireFrame_ = new QCheckBox(group);
    wireFrame_->setObjectName("wireFrame");
    resetView_ = new QPushButton(group);
    resetView_->setObjectName("resetView");
    texts_->Control(render_, QT_TR_NOOP("Render"),
                    QT_TR_NOOP("How the 3D view draws the scan: depth map, points, surface or nothing"));
    texts_->Control(output_, QT_TR_NOOP("Output"),
                    QT_TR_NOOP("The colours of the model: one colour, the live video's, or the texture"));
    texts_->Control(pointSize_, QT_TR_NOOP("Point Size"), QT_TR_NOOP("How big the points are drawn"));
    texts_->Button(wireFrame_, QT_TR_NOOP("Wire Frame"), QT_TR_NOOP("Draw the surface as lines"));
    texts_->Button(resetView_, QT_TR_NOOP("Reset View"),
                   QT_TR_NOOP("Turn and move the model back to the start view"));

    const char* const labels[] = {QT_TR_NOOP("Render"), QT_TR_NOOP("Output"), QT_TR_NOOP("Point Size")};
    QComboBox* const lists[] = {render_, output_, pointSize_};
    // One row for each list, with a label in column 0 and the list in column 1; the buddy lets the
    // label's shortcut move focus to its list.
    for (int row = 0; row < 3; ++row) {
        auto* label = new QLabel(group);
        label->setBuddy(lists[row]);
        texts_->Label(label, labels[row]);
        grid->addWidget(label, row, 0);
        grid->addWidget(lists[row], row, 1);
    }
    grid->addWidget(wireFrame_, 0, 2);
    grid->addWidget(resetView_, 2, 2);

    // activated fires only on a user's choice and not on setCurrentIndex, so Refresh can set the
    // lists without calling these commands again.
    connect(render_, &QComboBox::activated, this, &FormatPage::RenderChosen);
    connect(output_, &QComboBox::activated, this, [this](int item) {
        SelectOutputMode(scanner_, item);
        Refresh();
    });
    // toggled also fires on setChecked, which is why Refresh blocks signals on the check boxes
    // before setting them.
    connect(pointSize_, &QComboBox::activated, this, [this](int item) { SelectPointSize(scanner_, item); });
    connect(wireFrame_, &QCheckBox::toggled, this, [this](bool checked) { SetWireFrame(scanner_, checked); });
    connect(resetView_, &QPushButton::clicked, this, &FormatPage::resetViewRequested);
    return group;
}

QWidget* FormatPage::CreateColorGroup()
{
    auto* group = new QGroupBox(this);
    texts_->Title(group, QT_TR_NOOP("Colors"));
    auto* grid = new QGridLayout(group);
    entity_ = ListBox(SelectEntityList(), "entity", group);
    preset_ = ListBox(ColorPresetList(), "preset", group);
    texts_->Control(entity_, QT_TR_NOOP("Select Entity"),
                    QT_TR_NOOP("The part of the view whose colour the sliders set"));
    texts_->Control(preset_, QT_TR_NOOP("Preset"),
                    QT_TR_NOOP("Load or save a colour scheme, or choose a background picture"));
    grid->addWidget(entity_, 0, 0);
    grid->addWidget(preset_, 0, 1);

    // Each slider covers 0 to 255 and sits in rows 1 to 3, below the entity and preset lists in
    // row 0.
    const char* names[3] = {"red", "green", "blue"};
    for (int c = 0; c < 3; ++c) {
        sliderLabels_[c] = new QLabel(group);
        sliderLabels_[c]->setObjectName(QString(names[c]) + "Label");
        sliders_[c] = new QSlider(Qt::Horizontal, group);
        sliderLabels_[c]->setBuddy(sliders_[c]);
        sliders_[c]->setObjectName(names[c]);
        sliders_[c]->setRange(0, 255);
        sliders_[c]->setMinimumWidth(160);
        grid->addWidget(sliderLabels_[c], c + 1, 0);
        grid->addWidget(sliders_[c], c + 1, 1);
        // c is captured by value, so each slider updates its own component. valueChanged also
        // fires on setValue, which is why Refresh blocks each slider's signals. The Refresh here
        // rewrites the number in the slider's label.
        connect(sliders_[c], &QSlider::valueChanged, this, [this, c](int position) {
            MoveColorSlider(scanner_, static_cast<ColorComponent>(c), position);
            Refresh();
        });
    }
    texts_->Control(sliders_[0], QT_TR_NOOP("Red"), QT_TR_NOOP("The red of the chosen part"));
    texts_->Control(sliders_[1], QT_TR_NOOP("Green"), QT_TR_NOOP("The green of the chosen part"));
    texts_->Control(sliders_[2], QT_TR_NOOP("Blue"), QT_TR_NOOP("The blue of the chosen part"));
    flipGradient_ = new QCheckBox(group);
    flipGradient_->setObjectName("flipGradient");
    hideGradient_ = new QCheckBox(group);
    hideGradient_->setObjectName("hideGradient");
    texts_->Button(flipGradient_, QT_TR_NOOP("Flip Gradient"),
                   QT_TR_NOOP("Put the dark end of the background at the bottom"));
    texts_->Button(hideGradient_, QT_TR_NOOP("Hide Gradient"), QT_TR_NOOP("A plain background colour"));
    grid->addWidget(flipGradient_, 1, 2);
    grid->addWidget(hideGradient_, 2, 2);

    connect(entity_, &QComboBox::activated, this, [this](int item) {
        SelectColorEntity(scanner_, item);
        Refresh();
    });
    connect(preset_, &QComboBox::activated, this, &FormatPage::PresetChosen);
    connect(flipGradient_, &QCheckBox::toggled, this,
            [this](bool checked) { SetFlipGradient(scanner_, checked); });
    connect(hideGradient_, &QCheckBox::toggled, this,
            [this](bool checked) { SetHideGradient(scanner_, checked); });
    return group;
}

void FormatPage::RenderChosen(int item)
{
    // The command receives the reporter and a callback that emits pauseScanRequested;
    // SelectRenderMode decides whether to call it.
    SelectRenderMode(scanner_, item, context_.reporter, [this] { emit pauseScanRequested(); });
    Refresh();
}

void FormatPage::PresetChosen(int item)
{
    // The preset index is cast straight to ColorPreset, so the order of the preset list must match
    // that enum. The callback is used to pick a background picture. It returns the result of
    // SelectBackgroundImage, called with whatever the dialog gave back.
    ChooseColorPreset(scanner_, static_cast<ColorPreset>(item), [this] {
        const std::optional<std::string> path =
            dialogs_->OpenFile(tr("Select Background Image"), "BMP (*.bmp);;JPG (*.jpg)", QString());
        return SelectBackgroundImage(scanner_, path, context_.reporter);
    });
    Refresh();
}

void FormatPage::Refresh()
{
    // The revision is recorded first, so that RefreshIfChanged skips the page until the scanner's
    // page revision moves on.
    shownRevision_ = scanner_.revisions.page;
    const ViewSettings& view = scanner_.view;
    const ColorPageState& colors = scanner_.modelPages.colors;
    {
        const QSignalBlocker a(render_), b(output_), c(pointSize_), d(wireFrame_), e(flipGradient_),
            f(hideGradient_);
        // The modes are 1-based and the list indices 0-based; for example RenderMode 3 selects
        // index 2, and a value outside 1 to 4 selects nothing (-1).
        render_->setCurrentIndex(view.RenderMode >= 1 && view.RenderMode <= 4 ? view.RenderMode - 1 : -1);
        output_->setCurrentIndex(view.OutputMode >= 1 && view.OutputMode <= 4 ? view.OutputMode - 1 : -1);
        pointSize_->setCurrentIndex(view.PointSize >= 1 && view.PointSize <= 5 ? view.PointSize - 1 : -1);
        wireFrame_->setChecked(scanner_.modelPages.WireFrame);
        flipGradient_->setChecked(colors.FlipGradient);
        hideGradient_->setChecked(colors.HideGradient);
    }
    // These lists are translated after the indices are set, and rewriting their items here keeps
    // the current selection.
    const ItemText text = [this](const std::string& item) { return texts_->Translate(item); };
    TranslateList(render_, orvan::RenderList(scanner_), text);
    TranslateList(output_, orvan::OutputList(scanner_), text);
    TranslateList(entity_, SelectEntityList(), text);
    TranslateList(preset_, ColorPresetList(), text);
    // Each label is measured with the value 255, the slider maximum, so that FixWidth sizes it for
    // its widest text and the label does not change width as the number changes.
    QStringList widest;
    for (int c = 0; c < 3; ++c)
        widest << TranslateNumbered(staticMetaObject.className(),
                                    ColorSliderLabel(static_cast<ColorComponent>(c), 255));
    for (int c = 0; c < 3; ++c) {
        const QSignalBlocker blocker(sliders_[c]);
        // Blocking here stops setValue from reaching MoveColorSlider and from calling Refresh
        // again.
        sliders_[c]->setValue(colors.Sliders[static_cast<size_t>(c)]);
        sliderLabels_[c]->setText(TranslateNumbered(
            staticMetaObject.className(),
            ColorSliderLabel(static_cast<ColorComponent>(c), colors.Sliders[static_cast<size_t>(c)])));
        FixWidth(sliderLabels_[c], widest);
    }
}

void FormatPage::RefreshIfChanged()
{
    // Some callers set the modes without announcing it (a session reset shows points).
    const ViewSettings& view = scanner_.view;
    // A mode of 0 expects index -1, which is the same as an empty list; any other mismatch between
    // a list and the state, or a new revision, redraws the whole page.
    if (scanner_.revisions.page != shownRevision_ || render_->currentIndex() != view.RenderMode - 1 ||
        output_->currentIndex() != view.OutputMode - 1 || pointSize_->currentIndex() != view.PointSize - 1)
        Refresh();
}

} // namespace orvan
