/*
 * Builds the " Player " and " Transcode Video " groups of the video acquisition. Each handler
 * calls a session function on the acquisition's scanner and source, then Done, which has the
 * acquisition refresh the widgets. Refresh reads the scanner's video controls and transcode state
 * back into the widgets with their signals blocked, so showing the state never triggers a handler.
 * Fixed texts are registered with PageTexts, while captions taken from session data are translated
 * in Refresh. The after-apply hook runs Refresh again after a language change.
 */
#include "app/pages/PlayerPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "session/Playback.h"
#include "session/Recording.h"
#include "session/Transcode.h"
#include "session/VideoPresets.h"

namespace orvan {

PlayerPage::PlayerPage(Acquisition& acquisition, QWidget* parent) : QWidget(parent), acq_(acquisition)
{
    setObjectName("PlayerPage");
    texts_ = new PageTexts(this);
    auto* layout = new QHBoxLayout(this);
    // The player group gets twice the stretch of the transcode group.
    layout->addWidget(MakePlayerGroup(), 2);
    layout->addWidget(MakeTranscodeGroup(), 1);
    // The Play, Slow and frame captions come from session data, so this hook translates them again
    // after each language change.
    texts_->SetAfterApply([this] { Refresh(); });
    Refresh();
}

QWidget* PlayerPage::MakePlayerGroup()
{
    auto* group = new QGroupBox(this);
    texts_->Title(group, QT_TR_NOOP(" Player "));
    auto* grid = new QGridLayout(group);
    auto* open = new QPushButton(group);
    play_ = new QPushButton(group);
    play_->setObjectName("PlayButton");
    auto* stop = new QPushButton(group);
    slow_ = new QPushButton(group);
    position_ = new QSlider(Qt::Horizontal, group);
    position_->setObjectName("PlayerPosition");
    position_->setMinimumWidth(240);
    deinterlace_ = new QCheckBox(group);
    frameLabel_ = new QLabel(group);
    rateLabel_ = new QLabel(group);
    texts_->Button(open, QT_TR_NOOP("Open"),
                   QT_TR_NOOP("Open a video file or a folder of frames to play or scan"));
    // With no caption here, Refresh sets the button's text from the session's controls.
    texts_->Button(play_, nullptr, QT_TR_NOOP("Play or pause the open video file"));
    texts_->Button(stop, QT_TR_NOOP("Stop"), QT_TR_NOOP("Stop playing and close the video file"));
    texts_->Button(slow_, nullptr, QT_TR_NOOP("Play slowly, or at normal speed again"));
    texts_->Control(position_, QT_TR_NOOP("Position"),
                    QT_TR_NOOP("The frame shown; a file scan starts from here"));
    texts_->Button(deinterlace_, QT_TR_NOOP("Deinterlace"),
                   QT_TR_NOOP("Join the two half pictures of an interlaced video into one"));
    grid->addWidget(open, 0, 0);
    grid->addWidget(play_, 0, 1);
    grid->addWidget(stop, 0, 2);
    grid->addWidget(slow_, 0, 3);
    grid->addWidget(deinterlace_, 0, 4);
    grid->addWidget(position_, 1, 0, 1, 5);
    grid->addWidget(frameLabel_, 2, 0, 1, 2);
    grid->addWidget(rateLabel_, 2, 2, 1, 3);

    // The handlers keep a reference to the acquisition's scanner, so that scanner must outlive the
    // page.
    Scanner& s = acq_.scanner();
    connect(open, &QPushButton::clicked, this, [this, &s] {
        // The dialog starts in the data folder's video folder; an empty path means a cancel, and
        // nothing is opened.
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Open"), Q(VideoFolder(s.acquire.DataFolder)));
        if (!path.isEmpty())
            OpenFile(path);
    });
    connect(play_, &QPushButton::clicked, this, [this, &s] {
        // Every handler follows this order: the session call first, then Done, so every widget
        // shows the new state.
        PressPlay(s, acq_.source(), acq_.reporter());
        Done();
    });
    connect(stop, &QPushButton::clicked, this, [this, &s] {
        PressPlayerStop(s, acq_.source(), acq_.reporter());
        Done();
    });
    connect(slow_, &QPushButton::clicked, this, [this, &s] {
        ToggleSlowPlayback(s, acq_.source());
        Done();
    });
    connect(position_, &QSlider::sliderPressed, this, [this, &s] {
        PlayerPositionFocused(s, acq_.source(), acq_.reporter());
        Done();
    });
    // This fires for user moves but not for the values set in Refresh and RefreshLabels, which
    // block signals. The frame at v is fetched only when a file is open, paused and not stepping
    // frame by frame.
    connect(position_, &QSlider::valueChanged, this, [this, &s](int v) {
        s.video.controls.PlayerPosition = v;
        // A paused file shows the frame the slider points at.
        if (s.acquire.PlayerActive && s.video.PlayerPaused && !acq_.workflow().session.page.FrameStepping)
            acq_.source().CaptureFrameAt(v);
    });
    connect(deinterlace_, &QCheckBox::toggled, this, [this, &s](bool on) {
        SetDeinterlace(s, acq_.source(), s.video.controls.CameraDeinterlaceChecked, on);
        Done();
    });
    return group;
}

QWidget* PlayerPage::MakeTranscodeGroup()
{
    auto* group = new QGroupBox(this);
    texts_->Title(group, QT_TR_NOOP(" Transcode Video "));
    auto* grid = new QGridLayout(group);
    auto* settings = new QPushButton(group);
    auto* reset = new QPushButton(group);
    startFrame_ = new QPushButton(group);
    stopFrame_ = new QPushButton(group);
    codecs_ = new QComboBox(group);
    codecs_->setObjectName("TranscodeCodecs");
    useCodec_ = new QCheckBox(group);
    progress_ = new QProgressBar(group);
    progress_->setTextVisible(false);
    transcode_ = new QToolButton(group);
    texts_->Button(settings, QT_TR_NOOP("Settings"), QT_TR_NOOP("Choose the codec of the transcoded file"));
    texts_->Button(reset, QT_TR_NOOP("Reset"), QT_TR_NOOP("Transcode the whole file again"));
    texts_->Button(startFrame_, nullptr, QT_TR_NOOP("Take the frame shown as the first one to transcode"));
    texts_->Button(stopFrame_, nullptr, QT_TR_NOOP("Take the frame shown as the last one to transcode"));
    texts_->Control(codecs_, QT_TR_NOOP("Codec List"), QT_TR_NOOP("The codecs the transcoded file can use"));
    texts_->Button(useCodec_, QT_TR_NOOP("Use Codec"),
                   QT_TR_NOOP("Transcode with the codec chosen in the list"));
    texts_->Control(progress_, QT_TR_NOOP("Transcode Progress"),
                    QT_TR_NOOP("How far the transcoding has come"));
    texts_->Button(transcode_, nullptr,
                   QT_TR_NOOP("Write the frames from start to stop into a new video file"));
    grid->addWidget(settings, 0, 0);
    grid->addWidget(reset, 0, 1);
    grid->addWidget(startFrame_, 1, 0);
    grid->addWidget(stopFrame_, 1, 1);
    grid->addWidget(codecs_, 2, 0);
    grid->addWidget(useCodec_, 2, 1);
    grid->addWidget(progress_, 3, 0);
    grid->addWidget(transcode_, 3, 1);

    Scanner& s = acq_.scanner();
    connect(settings, &QPushButton::clicked, this, [this, &s] {
        // When the session call returns true, the codec list pops up right away so a codec can be
        // picked.
        if (PressTranscodeSettings(s, acq_.reporter()))
            codecs_->showPopup();
        Done();
    });
    connect(reset, &QPushButton::clicked, this, [this, &s] {
        ResetTranscodeFrames(s);
        Done();
    });
    connect(startFrame_, &QPushButton::clicked, this, [this, &s] {
        // The start and stop buttons take the slider's current value, the frame shown.
        SetTranscodeStartFrame(s, position_->value());
        Done();
    });
    connect(stopFrame_, &QPushButton::clicked, this, [this, &s] {
        SetTranscodeStopFrame(s, position_->value());
        Done();
    });
    // The flag is written directly without calling Done, so no refresh follows a toggle.
    connect(useCodec_, &QCheckBox::toggled, this, [&s](bool on) { s.transcode.UseCodec = on; });
    connect(transcode_, &QToolButton::clicked, this, [this, &s] {
        PressTranscode(s, acq_.source(), acq_.reporter());
        Done();
    });
    return group;
}

void PlayerPage::OpenFile(const QString& path)
{
    OpenVideoFile(acq_.scanner(), acq_.source(), acq_.reporter(), path.toStdString());
    Done();
}

void PlayerPage::Done()
{
    acq_.Refresh();
}

void PlayerPage::Refresh()
{
    const Scanner& s = acq_.scanner();
    const VideoControls& c = s.video.controls;
    play_->setText(texts_->Translate(c.PlayButtonCaption));
    slow_->setText(texts_->Translate(c.SlowButtonCaption));
    {
        const QSignalBlocker b(position_);
        // The maximum is raised to at least the minimum; for example, a session range of 0 to -1
        // becomes 0 to 0 instead of an inverted range.
        position_->setRange(c.PlayerPositionMin, std::max(c.PlayerPositionMin, c.PlayerPositionMax));
        position_->setValue(c.PlayerPosition);
    }
    position_->setVisible(acq_.workflow().session.page.PlayerSliderVisible);
    {
        const QSignalBlocker b(deinterlace_);
        deinterlace_->setChecked(c.PlayerDeinterlaceChecked);
    }
    // TranslateNumbered translates the words of a caption such as "Start Frame:40" in this class's
    // context and keeps the number.
    startFrame_->setText(TranslateNumbered(staticMetaObject.className(), s.transcode.StartFrameCaption));
    stopFrame_->setText(TranslateNumbered(staticMetaObject.className(), s.transcode.StopFrameCaption));
    // The codec already selected is kept across refreshes, falling back to the first one when none
    // is selected; ShowList refills the box only when the codec names change.
    ShowList(codecs_, c.CodecList, codecs_->currentIndex() >= 0 ? codecs_->currentIndex() : 0);
    {
        const QSignalBlocker b(useCodec_);
        useCodec_->setChecked(s.transcode.UseCodec);
    }
    progress_->setValue(s.transcode.Progress);
    // The session caption is translated here and then passed back as std::string, because ShowLook
    // takes the text in that form.
    ShowLook(transcode_, tr(s.transcode.TranscodeButton.caption.c_str()).toStdString(),
             s.transcode.TranscodeButton.red_bold);
    RefreshLabels();
}

void PlayerPage::RefreshLabels()
{
    const VideoControls& c = acq_.scanner().video.controls;
    frameLabel_->setText(TranslateNumbered(staticMetaObject.className(), c.PlayerFrameLabel));
    rateLabel_->setText(TranslateNumbered(staticMetaObject.className(), c.PlayerFrameRateLabel));
    // While the user holds the thumb, the slider is not moved back to the session's position, so
    // it does not jump under the mouse.
    if (!position_->isSliderDown()) {
        const QSignalBlocker b(position_);
        position_->setValue(c.PlayerPosition);
    }
}

} // namespace orvan
