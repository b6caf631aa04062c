/*
 * Builds the "Camera" page from three group boxes: video source, recording, and picture
 * adjustments. Each widget handler passes the user's choice to a session function together with
 * the Acquisition's scanner, source and reporter, then calls Done(). Done() asks the Acquisition
 * to refresh, so the new state is drawn. Refresh() reads the scanner back into every widget and
 * blocks signals where setting a value would fire a handler. Combo boxes react only to activated,
 * which Qt emits for user choices and not for setCurrentIndex, so redrawing a list never re-runs
 * its handler.
 */
#include "app/pages/CameraPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "session/CameraControl.h"
#include "session/ControlHints.h"
#include "session/Recording.h"
#include "session/VideoPresets.h"

namespace orvan {

namespace {

// Every adjustment slider gets a 120-pixel minimum width so the four rows line up and none
// collapse in a narrow window.
QSlider* Slider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setMinimumWidth(120);
    return slider;
}

} // namespace

// All three groups must exist before the first Refresh(), because Refresh writes to every widget
// pointer they create. The PageTexts after-apply hook redraws the page whenever texts are applied
// again, for example on a language change.
CameraPage::CameraPage(Acquisition& acquisition, QWidget* parent) : QWidget(parent), acq_(acquisition)
{
    setObjectName("CameraPage");
    texts_ = new PageTexts(this);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(MakeVideoGroup());
    layout->addWidget(MakeRecordGroup());
    layout->addWidget(MakeAdjustGroup());
    layout->addStretch(1);
    texts_->SetAfterApply([this] { Refresh(); });
    Refresh();
}

// Device, resolution and input lists start empty. Refresh fills them from the scanner's video
// controls.
QWidget* CameraPage::MakeVideoGroup()
{
    auto* group = new QGroupBox(this);
    texts_->Title(group, QT_TR_NOOP(" Video "));
    auto* grid = new QGridLayout(group);
    devices_ = new QComboBox(group);
    devices_->setObjectName("Devices");
    devices_->setMinimumWidth(180);
    sizes_ = new QComboBox(group);
    sizes_->setObjectName("Sizes");
    inputs_ = new QComboBox(group);
    inputs_->setObjectName("Inputs");
    auto* std = new QPushButton(group);
    auto* adv = new QPushButton(group);
    videoButton_ = new QPushButton(group);
    videoButton_->setObjectName("VideoButton");
    deinterlace_ = new QCheckBox(group);
    frameLabel_ = new QLabel(group);
    rateLabel_ = new QLabel(group);
    texts_->Control(devices_, QT_TR_NOOP("Device"),
                    QT_TR_NOOP("The camera to use; Synthetic Scanner needs none"));
    texts_->Control(sizes_, QT_TR_NOOP("Resolution"),
                    QT_TR_NOOP("The camera's picture size; 640 x 480 or more gives the best scans"));
    texts_->Control(inputs_, QT_TR_NOOP("Video Input"),
                    QT_TR_NOOP("The camera's input, where it has several"));
    texts_->Button(std, QT_TR_NOOP("Std. Controls"), QT_TR_NOOP("The camera's own settings window"));
    texts_->Button(adv, QT_TR_NOOP("Adv. Controls"), QT_TR_NOOP("The camera's own advanced settings window"));
    texts_->Button(videoButton_, nullptr, QT_TR_NOOP("Turn the chosen camera on or off"));
    texts_->Button(deinterlace_, QT_TR_NOOP("Deinterlace"),
                   QT_TR_NOOP("Join the two half pictures of an interlaced camera into one"));
    // The device property dialogs belong to the capture driver; this platform has none.
    const ControlState driver =
        PageControlState(acq_.scanner(), acq_.workflow().session.page, PageControl::DriverDialog);
    // The driver-dialog state is read once, at construction, and Refresh never reads it again, so
    // both buttons keep the enabled state and reason they had when the page was built.
    texts_->Enable(std, driver.Enabled, driver.DisabledReason);
    texts_->Enable(adv, driver.Enabled, driver.DisabledReason);
    grid->addWidget(devices_, 0, 0, 1, 2);
    grid->addWidget(sizes_, 1, 0);
    grid->addWidget(inputs_, 1, 1);
    grid->addWidget(std, 2, 0);
    grid->addWidget(adv, 2, 1);
    grid->addWidget(videoButton_, 3, 0);
    grid->addWidget(deinterlace_, 3, 1);
    grid->addWidget(frameLabel_, 4, 0);
    grid->addWidget(rateLabel_, 4, 1);

    // The handlers capture this reference, so they act on the scanner that acq_.scanner() returned
    // while the group was being built.
    Scanner& s = acq_.scanner();
    // The activated index goes straight to the session call as a position in the device list that
    // Refresh last showed.
    connect(devices_, &QComboBox::activated, this, [this, &s](int i) {
        ChangeVideoDevice(s, acq_.source(), acq_.reporter(), i);
        Done();
    });
    connect(sizes_, &QComboBox::activated, this, [this, &s](int i) {
        ChangeVideoSize(s, acq_.source(), acq_.reporter(), i);
        Done();
    });
    connect(inputs_, &QComboBox::activated, this, [this, &s](int i) {
        ChangeVideoInput(s, acq_.source(), acq_.reporter(), i);
        Done();
    });
    connect(videoButton_, &QPushButton::clicked, this, [this, &s] {
        PressVideoButton(s, acq_.source(), acq_.reporter());
        Done();
    });
    // The new checked state is passed together with the player's own deinterlace flag. Refresh,
    // however, shows CameraDeinterlaceChecked.
    connect(deinterlace_, &QCheckBox::toggled, this, [this, &s](bool on) {
        SetDeinterlace(s, acq_.source(), on, s.video.controls.PlayerDeinterlaceChecked);
        Done();
    });
    return group;
}

// The whole group is shown or hidden in Refresh by RecordGroupVisible, so its widgets are built
// even when they start hidden.
QWidget* CameraPage::MakeRecordGroup()
{
    recordGroup_ = new QGroupBox(this);
    texts_->Title(recordGroup_, QT_TR_NOOP(" Record "));
    auto* box = new QVBoxLayout(recordGroup_);
    auto* setName = new QPushButton(recordGroup_);
    recordButton_ = new QToolButton(recordGroup_);
    includeAdjustments_ = new QCheckBox(recordGroup_);
    codecs_ = new QComboBox(recordGroup_);
    // Two placeholder items are added so that Refresh can set translated texts by index: 0 for
    // FFV1 and 1 for MJPEG.
    codecs_->addItems({QString(), QString()});
    texts_->Button(setName, QT_TR_NOOP("Set File Name"), QT_TR_NOOP("Choose the video file to record into"));
    texts_->Button(recordButton_, nullptr, QT_TR_NOOP("Record the camera's video, or stop recording"));
    texts_->Button(includeAdjustments_, QT_TR_NOOP("Include Adjustments"),
                   QT_TR_NOOP("Record the video as adjusted below (brightness, flips) instead of as the "
                              "camera gives it"));
    texts_->Control(codecs_, QT_TR_NOOP("Codec"),
                    QT_TR_NOOP("FFV1 keeps every pixel; MJPEG makes smaller files"));
    box->addWidget(setName);
    box->addWidget(recordButton_);
    box->addWidget(includeAdjustments_);
    box->addWidget(codecs_);

    Scanner& s = acq_.scanner();
    connect(setName, &QPushButton::clicked, this, [this, &s] {
        const std::string folder = VideoFolder(s.acquire.DataFolder);
        // The session asks this callback for a path. It gets std::nullopt when the dialog is
        // cancelled and a UTF-8-converted path otherwise. The folder is copied into the callback
        // so it stays valid for as long as the callback is kept.
        SetRecordingFileName(
            s, acq_.source(), acq_.reporter(), [this, folder]() -> std::optional<std::string> {
                const QString name =
                    QFileDialog::getSaveFileName(this, tr("Set File Name"), Q(folder), "AVI (*.avi)");
                if (name.isEmpty())
                    return std::nullopt;
                return name.toStdString();
            });
        Done();
    });
    connect(recordButton_, &QToolButton::clicked, this, [this, &s] {
        PressRecord(s, acq_.source(), acq_.reporter());
        Done();
    });
    // This writes straight to the recording settings with no Done(), because nothing else on the
    // page shows this value.
    connect(includeAdjustments_, &QCheckBox::toggled, this,
            [&s](bool on) { s.recording.IncludeAdjustments = on; });
    // Index 1 selects MJPEG and every other index selects FFV1. Refresh maps back the same way, so
    // the item order must stay FFV1 then MJPEG.
    connect(codecs_, &QComboBox::activated, this,
            [&s](int i) { s.recording.Codec = i == 1 ? RecordingCodec::Mjpeg : RecordingCodec::Ffv1; });
    return recordGroup_;
}

// The four sliders and their labels fill rows 0 to 3 of columns 0 and 1. The check boxes go in
// column 2, and histogram, preset and the two load buttons go in column 3.
QWidget* CameraPage::MakeAdjustGroup()
{
    adjustGroup_ = new QGroupBox(this);
    texts_->Title(adjustGroup_, QT_TR_NOOP("Adjust Video"));
    auto* grid = new QGridLayout(adjustGroup_);
    brightness_ = Slider(adjustGroup_);
    contrast_ = Slider(adjustGroup_);
    exposure_ = Slider(adjustGroup_);
    gain_ = Slider(adjustGroup_);
    brightnessLabel_ = new QLabel(adjustGroup_);
    contrastLabel_ = new QLabel(adjustGroup_);
    exposureLabel_ = new QLabel(adjustGroup_);
    gainLabel_ = new QLabel(adjustGroup_);
    flipHorz_ = new QCheckBox(adjustGroup_);
    flipVert_ = new QCheckBox(adjustGroup_);
    invert_ = new QCheckBox(adjustGroup_);
    bw_ = new QCheckBox(adjustGroup_);
    histogram_ = new QCheckBox(adjustGroup_);
    preset_ = new QComboBox(adjustGroup_);
    auto* load1 = new QPushButton(adjustGroup_);
    auto* load2 = new QPushButton(adjustGroup_);
    texts_->Control(brightness_, QT_TR_NOOP("Brightness"), QT_TR_NOOP("Make the video lighter or darker"));
    texts_->Control(contrast_, QT_TR_NOOP("Contrast"), QT_TR_NOOP("Spread or narrow the video's tones"));
    texts_->Control(exposure_, QT_TR_NOOP("Exposure"), QT_TR_NOOP("The camera's exposure time"));
    texts_->Control(gain_, QT_TR_NOOP("Gain"), QT_TR_NOOP("The camera's amplification"));
    texts_->Button(flipHorz_, QT_TR_NOOP("Flip Horz."), QT_TR_NOOP("Mirror the video left to right"));
    texts_->Button(flipVert_, QT_TR_NOOP("Flip Vert."), QT_TR_NOOP("Turn the video upside down"));
    texts_->Button(invert_, QT_TR_NOOP("Invert"), QT_TR_NOOP("Show the video as a negative"));
    texts_->Button(bw_, QT_TR_NOOP("BW"), QT_TR_NOOP("Show the video in black and white"));
    texts_->Button(histogram_, QT_TR_NOOP("Histogram"),
                   QT_TR_NOOP("Show the brightness histogram over the video"));
    texts_->Control(preset_, QT_TR_NOOP("Preset"),
                    QT_TR_NOOP("Save these adjustments as preset 1 or 2, or reset them all"));
    texts_->Button(load1, QT_TR_NOOP("Load 1"), QT_TR_NOOP("Apply the adjustments saved as preset 1"));
    texts_->Button(load2, QT_TR_NOOP("Load 2"), QT_TR_NOOP("Apply the adjustments saved as preset 2"));
    QSlider* sliders[] = {brightness_, contrast_, exposure_, gain_};
    QLabel* labels[] = {brightnessLabel_, contrastLabel_, exposureLabel_, gainLabel_};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(sliders[i], i, 1);
    }
    grid->addWidget(flipHorz_, 0, 2);
    grid->addWidget(flipVert_, 1, 2);
    grid->addWidget(invert_, 2, 2);
    grid->addWidget(bw_, 3, 2);
    grid->addWidget(histogram_, 0, 3);
    grid->addWidget(preset_, 1, 3);
    grid->addWidget(load1, 2, 3);
    grid->addWidget(load2, 3, 3);

    Scanner& s = acq_.scanner();
    VideoSource& src = acq_.source();
    // valueChanged also fires on programmatic changes. These handlers therefore depend on
    // ShowSlider in Refresh not re-triggering them while it sets values.
    connect(brightness_, &QSlider::valueChanged, this, [this, &s, &src](int v) {
        SetBrightness(s, src, v);
        Done();
    });
    connect(contrast_, &QSlider::valueChanged, this, [this, &s, &src](int v) {
        SetContrast(s, src, v);
        Done();
    });
    connect(exposure_, &QSlider::valueChanged, this, [this, &s, &src](int v) {
        SetExposureSlider(s, src, v);
        Done();
    });
    connect(gain_, &QSlider::valueChanged, this, [this, &s, &src](int v) {
        SetGainSlider(s, src, v);
        Done();
    });
    // This helper connects a check box to a toggle action that flips the state on its own side.
    // The box's new checked value is not passed on, and Refresh later sets the box from the
    // scanner's state.
    const auto toggle = [this, &s, &src](QCheckBox* box, void (*action)(Scanner&, VideoSource&)) {
        connect(box, &QCheckBox::toggled, this, [this, &s, &src, action] {
            action(s, src);
            Done();
        });
    };
    toggle(flipHorz_, &ToggleFlipHorz);
    toggle(flipVert_, &ToggleFlipVert);
    toggle(invert_, &ToggleInvert);
    toggle(bw_, &ToggleGrey);
    // Raising the overlays revision tells whatever watches that counter that the drawn overlays
    // must be redone.
    connect(histogram_, &QCheckBox::toggled, this, [this, &s](bool on) {
        s.video.controls.HistogramChecked = on;
        ++s.revisions.overlays;
        Done();
    });
    // The list index is cast directly to a PresetAction, so the items from VideoPresetList() must
    // come in the same order as that enum's values.
    connect(preset_, &QComboBox::activated, this, [this, &s, &src](int i) {
        ApplyPresetAction(s, src, static_cast<PresetAction>(i));
        Done();
    });
    // Preset slots are zero-based: "Load 1" loads slot 0 and "Load 2" loads slot 1.
    connect(load1, &QPushButton::clicked, this, [this, &s, &src] {
        LoadVideoPreset(s, src, 0);
        Done();
    });
    connect(load2, &QPushButton::clicked, this, [this, &s, &src] {
        LoadVideoPreset(s, src, 1);
        Done();
    });
    return adjustGroup_;
}

// This refreshes through the Acquisition rather than calling Refresh() directly, so everything the
// Acquisition redraws is updated, not only this page.
void CameraPage::Done()
{
    acq_.Refresh();
}

// This writes the scanner's state into the widgets and does not change the scanner. Check boxes
// are set under a QSignalBlocker, so their toggled handlers do not run again.
void CameraPage::Refresh()
{
    const Scanner& s = acq_.scanner();
    const VideoControls& c = s.video.controls;
    // The text lambda translates item names such as button captions. The numbered lambda
    // translates labels that carry a number, using this class's name as the translation context.
    const ItemText text = [this](const std::string& item) { return texts_->Translate(item); };
    const ItemText numbered = [](const std::string& label) {
        return TranslateNumbered(staticMetaObject.className(), label);
    };
    // Device, size and input names are shown as the source gives them.
    ShowList(devices_, c.DeviceList, c.DeviceSelected);
    ShowList(sizes_, c.SizeList, c.SizeSelected);
    ShowList(inputs_, c.InputList, c.InputSelected);
    videoButton_->setText(text(c.VideoButtonCaption));
    {
        // Without the blocker, setChecked would emit toggled and call SetDeinterlace again with
        // the value just read.
        const QSignalBlocker b(deinterlace_);
        deinterlace_->setChecked(c.CameraDeinterlaceChecked);
    }
    recordGroup_->setVisible(c.RecordGroupVisible);
    ShowLook(recordButton_, text(s.recording.RecordButton.caption).toStdString(),
             s.recording.RecordButton.red_bold);
    {
        const QSignalBlocker b(includeAdjustments_);
        includeAdjustments_->setChecked(s.recording.IncludeAdjustments);
    }
    // Item texts are set again on every refresh so they follow the current translation.
    codecs_->setItemText(0, tr("FFV1 (lossless)"));
    codecs_->setItemText(1, tr("MJPEG"));
    codecs_->setCurrentIndex(s.recording.Codec == RecordingCodec::Mjpeg ? 1 : 0);
    adjustGroup_->setVisible(c.AdjustGroupVisible);
    ShowSlider(brightness_, brightnessLabel_, c.Brightness, numbered);
    ShowSlider(contrast_, contrastLabel_, c.Contrast, numbered);
    ShowSlider(exposure_, exposureLabel_, c.Exposure, numbered);
    ShowSlider(gain_, gainLabel_, c.Gain, numbered);
    // These are the longest texts each label is expected to show, such as "Exposure -88888". Every
    // label is fixed against all four, so the four labels share one width and the sliders stay
    // aligned as values change.
    const QStringList widest = {numbered("Brightness -888"), numbered("Contrast -888"),
                                numbered("Exposure -88888"), numbered("Gain -8888")};
    for (QLabel* label : {brightnessLabel_, contrastLabel_, exposureLabel_, gainLabel_})
        FixWidth(label, widest);
    const std::pair<QCheckBox*, bool> boxes[] = {{flipHorz_, c.FlipHorzChecked},
                                                 {flipVert_, c.FlipVertChecked},
                                                 {invert_, c.InvertChecked},
                                                 {bw_, c.BWChecked},
                                                 {histogram_, c.HistogramChecked}};
    // This is the same blocking as for deinterlace: setting these five boxes must not run their
    // toggle actions, which would flip the state back.
    for (const auto& [box, checked] : boxes) {
        const QSignalBlocker b(box);
        box->setChecked(checked);
    }
    const ScanPage& scanPage = acq_.workflow().session.page;
    // Histogram, exposure and gain are enabled again on each refresh from the current page and
    // scanner, with a disabled reason that PageTexts keeps for each widget.
    const std::pair<QWidget*, PageControl> controls[] = {
        {histogram_, PageControl::Histogram}, {exposure_, PageControl::Exposure}, {gain_, PageControl::Gain}};
    for (const auto& [control, which] : controls) {
        const ControlState state = PageControlState(s, scanPage, which);
        texts_->Enable(control, state.Enabled, state.DisabledReason);
    }
    ShowList(preset_, VideoPresetList(), text);
    // The frame counter and rate labels are also refreshed on their own through RefreshLabels, so
    // it is called here as well to keep a full refresh complete.
    RefreshLabels();
}

// This only reads two captions and translates them as numbered labels, so it is cheap enough to
// call for every counter update.
void CameraPage::RefreshLabels()
{
    const VideoControls& c = acq_.scanner().video.controls;
    frameLabel_->setText(TranslateNumbered(staticMetaObject.className(), c.CameraFrameLabel));
    rateLabel_->setText(TranslateNumbered(staticMetaObject.className(), c.CameraFrameRateLabel));
}

} // namespace orvan
