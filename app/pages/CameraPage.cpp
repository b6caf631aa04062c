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

#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "session/CameraControl.h"
#include "session/Recording.h"
#include "session/VideoPresets.h"

namespace orvan {

namespace {

QSlider* Slider(QWidget* parent)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setMinimumWidth(120);
    return slider;
}

} // namespace

CameraPage::CameraPage(Acquisition& acquisition, QWidget* parent) : QWidget(parent), acq_(acquisition)
{
    setObjectName("CameraPage");
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(MakeVideoGroup());
    layout->addWidget(MakeRecordGroup());
    layout->addWidget(MakeAdjustGroup());
    layout->addStretch(1);
    Refresh();
}

QWidget* CameraPage::MakeVideoGroup()
{
    auto* group = new QGroupBox(tr(" Video "), this);
    auto* grid = new QGridLayout(group);
    devices_ = new QComboBox(group);
    devices_->setToolTip(tr("Device"));
    devices_->setMinimumWidth(180);
    sizes_ = new QComboBox(group);
    sizes_->setToolTip(tr("Resolution"));
    inputs_ = new QComboBox(group);
    inputs_->setToolTip(tr("Video Input"));
    auto* std = new QPushButton(tr("Std. Controls"), group);
    auto* adv = new QPushButton(tr("Adv. Controls"), group);
    // The device property dialogs belong to the capture driver; this platform has none.
    std->setEnabled(false);
    adv->setEnabled(false);
    videoButton_ = new QPushButton(tr("Video On"), group);
    videoButton_->setObjectName("VideoButton");
    deinterlace_ = new QCheckBox(tr("Deinterlace"), group);
    frameLabel_ = new QLabel(tr("Frame"), group);
    rateLabel_ = new QLabel(tr("Frame Rate"), group);
    grid->addWidget(devices_, 0, 0, 1, 2);
    grid->addWidget(sizes_, 1, 0);
    grid->addWidget(inputs_, 1, 1);
    grid->addWidget(std, 2, 0);
    grid->addWidget(adv, 2, 1);
    grid->addWidget(videoButton_, 3, 0);
    grid->addWidget(deinterlace_, 3, 1);
    grid->addWidget(frameLabel_, 4, 0);
    grid->addWidget(rateLabel_, 4, 1);

    Scanner& s = acq_.scanner();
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
    connect(deinterlace_, &QCheckBox::clicked, this, [this, &s](bool on) {
        SetDeinterlace(s, acq_.source(), on, s.video.controls.PlayerDeinterlaceChecked);
        Done();
    });
    return group;
}

QWidget* CameraPage::MakeRecordGroup()
{
    recordGroup_ = new QGroupBox(tr(" Record "), this);
    auto* box = new QVBoxLayout(recordGroup_);
    auto* setName = new QPushButton(tr("Set File Name"), recordGroup_);
    recordButton_ = new QToolButton(recordGroup_);
    recordButton_->setText(tr("Record"));
    includeAdjustments_ = new QCheckBox(tr("Include Adjustments"), recordGroup_);
    codecs_ = new QComboBox(recordGroup_);
    codecs_->setToolTip(tr("Codec"));
    codecs_->addItem(tr("FFV1 (lossless)"));
    codecs_->addItem(tr("MJPEG"));
    box->addWidget(setName);
    box->addWidget(recordButton_);
    box->addWidget(includeAdjustments_);
    box->addWidget(codecs_);

    Scanner& s = acq_.scanner();
    connect(setName, &QPushButton::clicked, this, [this, &s] {
        const std::string folder = VideoFolder(s.acquire.DataFolder);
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
    connect(includeAdjustments_, &QCheckBox::clicked, this,
            [&s](bool on) { s.recording.IncludeAdjustments = on; });
    connect(codecs_, &QComboBox::activated, this,
            [&s](int i) { s.recording.Codec = i == 1 ? RecordingCodec::Mjpeg : RecordingCodec::Ffv1; });
    return recordGroup_;
}

QWidget* CameraPage::MakeAdjustGroup()
{
    adjustGroup_ = new QGroupBox(tr("Adjust Video"), this);
    auto* grid = new QGridLayout(adjustGroup_);
    brightness_ = Slider(adjustGroup_);
    contrast_ = Slider(adjustGroup_);
    exposure_ = Slider(adjustGroup_);
    gain_ = Slider(adjustGroup_);
    brightnessLabel_ = new QLabel(adjustGroup_);
    contrastLabel_ = new QLabel(adjustGroup_);
    exposureLabel_ = new QLabel(adjustGroup_);
    gainLabel_ = new QLabel(adjustGroup_);
    flipHorz_ = new QCheckBox(tr("Flip Horz."), adjustGroup_);
    flipVert_ = new QCheckBox(tr("Flip Vert."), adjustGroup_);
    invert_ = new QCheckBox(tr("Invert"), adjustGroup_);
    bw_ = new QCheckBox(tr("BW"), adjustGroup_);
    histogram_ = new QCheckBox(tr("Histogram"), adjustGroup_);
    preset_ = new QComboBox(adjustGroup_);
    preset_->setToolTip(tr("Preset"));
    auto* load1 = new QPushButton(tr("Load 1"), adjustGroup_);
    auto* load2 = new QPushButton(tr("Load 2"), adjustGroup_);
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
    const auto toggle = [this, &s, &src](QCheckBox* box, void (*action)(Scanner&, VideoSource&)) {
        connect(box, &QCheckBox::clicked, this, [this, &s, &src, action] {
            action(s, src);
            Done();
        });
    };
    toggle(flipHorz_, &ToggleFlipHorz);
    toggle(flipVert_, &ToggleFlipVert);
    toggle(invert_, &ToggleInvert);
    toggle(bw_, &ToggleGrey);
    connect(histogram_, &QCheckBox::clicked, this, [this, &s](bool on) {
        s.video.controls.HistogramChecked = on;
        ++s.revisions.overlays;
        Done();
    });
    connect(preset_, &QComboBox::activated, this, [this, &s, &src](int i) {
        ApplyPresetAction(s, src, static_cast<PresetAction>(i));
        Done();
    });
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

void CameraPage::Done()
{
    acq_.Refresh();
}

void CameraPage::Refresh()
{
    const Scanner& s = acq_.scanner();
    const VideoControls& c = s.video.controls;
    ShowList(devices_, c.DeviceList, c.DeviceSelected);
    ShowList(sizes_, c.SizeList, c.SizeSelected);
    ShowList(inputs_, c.InputList, c.InputSelected);
    videoButton_->setText(tr(c.VideoButtonCaption.c_str()));
    {
        const QSignalBlocker b(deinterlace_);
        deinterlace_->setChecked(c.CameraDeinterlaceChecked);
    }
    recordGroup_->setVisible(c.RecordGroupVisible);
    ShowLook(recordButton_, tr(s.recording.RecordButton.caption.c_str()).toStdString(),
             s.recording.RecordButton.red_bold);
    includeAdjustments_->setChecked(s.recording.IncludeAdjustments);
    codecs_->setCurrentIndex(s.recording.Codec == RecordingCodec::Mjpeg ? 1 : 0);
    adjustGroup_->setVisible(c.AdjustGroupVisible);
    ShowSlider(brightness_, brightnessLabel_, c.Brightness);
    ShowSlider(contrast_, contrastLabel_, c.Contrast);
    ShowSlider(exposure_, exposureLabel_, c.Exposure);
    ShowSlider(gain_, gainLabel_, c.Gain);
    const std::pair<QCheckBox*, bool> boxes[] = {{flipHorz_, c.FlipHorzChecked},
                                                 {flipVert_, c.FlipVertChecked},
                                                 {invert_, c.InvertChecked},
                                                 {bw_, c.BWChecked},
                                                 {histogram_, c.HistogramChecked}};
    for (const auto& [box, checked] : boxes) {
        const QSignalBlocker b(box);
        box->setChecked(checked);
    }
    histogram_->setEnabled(c.HistogramEnabled);
    ShowList(preset_, VideoPresetList());
    RefreshLabels();
}

void CameraPage::RefreshLabels()
{
    const VideoControls& c = acq_.scanner().video.controls;
    frameLabel_->setText(Q(c.CameraFrameLabel));
    rateLabel_->setText(Q(c.CameraFrameRateLabel));
}

} // namespace orvan
