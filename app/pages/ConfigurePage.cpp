#include "app/pages/ConfigurePage.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "calib/MarkerFile.h"
#include "motion/MotionControl.h"
#include "motion/SimulatedMotionDevice.h"
#include "session/AngleIndicators.h"
#include "session/MarkerPicking.h"
#include "session/VideoOverlay.h"

namespace orvan {

namespace {

const char* const kMarkerFileFilter = "Marker Configuration File (*.mcf)";

void ShowMotionSlider(QSlider* slider, QLabel* label, const MotionSlider& state)
{
    const QSignalBlocker block(slider);
    slider->setRange(state.Min, state.Max);
    slider->setValue(state.Position);
    label->setText(Q(state.Label));
}

} // namespace

ConfigurePage::ConfigurePage(Acquisition& acquisition, QWidget* parent) : QWidget(parent), acq_(acquisition)
{
    setObjectName("ConfigurePage");
    tabs_ = new QTabWidget(this);
    tabs_->addTab(MakeMarkersTab(), tr("Set Line Markers"));
    tabs_->addTab(MakeMotionTab(), tr("External Control"));
    // The motor page stays out of reach; its settings still act through the stored values.
    tabs_->setTabVisible(1, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    Refresh();
}

QWidget* ConfigurePage::MakeMarkersTab()
{
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    Scanner& s = acq_.scanner();

    auto* markers = new QGroupBox(tr("Markers"), tab);
    auto* grid = new QGridLayout(markers);
    for (int i = 0; i < 3; ++i) {
        markerButtons_[static_cast<size_t>(i)] = new QPushButton(markers);
        markerButtons_[static_cast<size_t>(i)]->setObjectName(QString("MarkerButton%1").arg(i));
        grid->addWidget(markerButtons_[static_cast<size_t>(i)], i, 0);
        connect(markerButtons_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, &s, i] {
            SetMarker(s, acq_.reporter(), i);
            Done();
        });
        for (int k = 0; k < 2; ++k) {
            const int e = 2 * i + k;
            grid->addWidget(new QLabel(kZEditLabels[e], markers), i, 1 + 2 * k);
            auto* edit = new QLineEdit(markers);
            edit->setObjectName(QString("ZEdit%1").arg(e));
            edit->setMaximumWidth(90);
            edit->installEventFilter(this);
            zEdits_[static_cast<size_t>(e)] = edit;
            grid->addWidget(edit, i, 2 + 2 * k);
            connect(edit, &QLineEdit::textEdited, this, [&s, e](const QString& text) {
                s.markers.ZEditTexts[static_cast<size_t>(e)] = text.toStdString();
            });
        }
    }
    auto* calibrator = new QPushButton(tr(kUsingCalibratorCaption), markers);
    grid->addWidget(calibrator, 3, 0);
    connect(calibrator, &QPushButton::clicked, this, [this, &s] {
        ApplyCalibrator(s, acq_.reporter());
        Done();
    });
    auto* files = new QHBoxLayout;
    auto* save = new QPushButton(tr("Save Settings"), markers);
    auto* load = new QPushButton(tr("Load Settings"), markers);
    usePrevious_ = new QPushButton(tr("Use Previous"), markers);
    files->addWidget(save);
    files->addWidget(load);
    files->addWidget(usePrevious_);
    grid->addLayout(files, 3, 1, 1, 4);
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Save Marker Configuration File"), {}, kMarkerFileFilter);
        if (!path.isEmpty())
            SaveMarkers(path);
    });
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Open Marker Configuration File"), {}, kMarkerFileFilter);
        if (!path.isEmpty())
            LoadMarkers(path);
    });
    connect(usePrevious_, &QPushButton::clicked, this, [this, &s] {
        LoadDefaultMarkerFile(s.acquire.DataFolder, VideoSourceActive(s), s.acquire.SweepDirection, s.markers,
                              acq_.reporter());
        Done();
    });
    row->addWidget(markers);

    auto* scan = new QGroupBox(tr("Scan"), tab);
    auto* form = new QGridLayout(scan);
    sweep_ = new QComboBox(scan);
    sweep_->setToolTip(tr("Sweep Direction"));
    margin_ = new QComboBox(scan);
    margin_->setToolTip(tr("Scan Angle Margin"));
    mode_ = new QComboBox(scan);
    mode_->setToolTip(tr("Scan Mode"));
    isolation_ = new QSlider(Qt::Horizontal, scan);
    isolation_->setObjectName("IsolationsLevel");
    isolationLabel_ = new QLabel(scan);
    auto* autoButton = new QPushButton(tr("Auto"), scan);
    grabRate_ = new QSlider(Qt::Horizontal, scan);
    grabRateLabel_ = new QLabel(scan);
    selectArea_ = new QPushButton(scan);
    selectArea_->setObjectName("SelectArea");
    form->addWidget(sweep_, 0, 0);
    form->addWidget(margin_, 0, 1);
    form->addWidget(mode_, 0, 2);
    form->addWidget(isolationLabel_, 1, 0);
    form->addWidget(isolation_, 1, 1);
    form->addWidget(autoButton, 1, 2);
    form->addWidget(grabRateLabel_, 2, 0);
    form->addWidget(grabRate_, 2, 1);
    form->addWidget(selectArea_, 2, 2);
    row->addWidget(scan);
    row->addStretch(1);

    connect(sweep_, &QComboBox::activated, this, [this, &s](int i) {
        ChangeSweepDirection(s, i);
        Done();
    });
    connect(margin_, &QComboBox::activated, this, [this, &s](int i) {
        SetScanAngleBand(s.acquire, i + 1);
        OnScanAngleBandChanged(s);
        Done();
    });
    connect(mode_, &QComboBox::activated, this, [this, &s](int i) {
        s.acquire.ScanMode = i + 1;
        Done();
    });
    connect(isolation_, &QSlider::valueChanged, this, [this](int v) {
        acq_.workflow().isolation.MoveSlider(v);
        Done();
    });
    isolation_->setToolTip(Q(acq_.workflow().isolation.state.Hint));
    connect(autoButton, &QPushButton::clicked, this, [this] {
        acq_.workflow().isolation.PressAuto();
        Done();
    });
    connect(grabRate_, &QSlider::valueChanged, this, [this](int v) {
        acq_.workflow().session.MoveFrameGrabRate(v);
        Done();
    });
    connect(selectArea_, &QPushButton::clicked, this, [this, &s] {
        PressSelectArea(s, acq_.reporter());
        Done();
    });
    return tab;
}

QWidget* ConfigurePage::MakeMotionTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    MotionState& m = acq_.scanner().motion;
    interface_ = new QComboBox(tab);
    auto* detect = new QPushButton(tr("Detect"), tab);
    motionStatus_ = new QLabel(tab);
    stepRate_ = new QSlider(Qt::Horizontal, tab);
    trainSize_ = new QSlider(Qt::Horizontal, tab);
    settle_ = new QSlider(Qt::Horizontal, tab);
    stepRateLabel_ = new QLabel(tab);
    trainSizeLabel_ = new QLabel(tab);
    settleLabel_ = new QLabel(tab);
    direction_ = new QPushButton(tab);
    run_ = new QPushButton(tab);
    run_->setObjectName("RunButton");
    startPosition_ = new QPushButton(tab);
    stopPosition_ = new QPushButton(tab);
    controlMode_ = new QComboBox(tab);
    sync_ = new QCheckBox(tr("Sync to Scan Start"), tab);
    auto* bothMotors = new QCheckBox(tr("Use Both Motors"), tab);
    auto* markerPreScan = new QRadioButton(tr("Marker Pre Scan"), tab);
    auto* usePreScan = new QRadioButton(tr("Use Pre Scan"), tab);
    simulated_ = new QCheckBox(tr("Simulated Device"), tab);
    simulated_->setToolTip(tr("Drive a motor in memory instead of the USB device"));
    grid->addWidget(interface_, 0, 0);
    grid->addWidget(detect, 0, 1);
    grid->addWidget(motionStatus_, 0, 2);
    grid->addWidget(simulated_, 0, 3);
    grid->addWidget(stepRateLabel_, 1, 0);
    grid->addWidget(stepRate_, 1, 1);
    grid->addWidget(trainSizeLabel_, 2, 0);
    grid->addWidget(trainSize_, 2, 1);
    grid->addWidget(settleLabel_, 3, 0);
    grid->addWidget(settle_, 3, 1);
    grid->addWidget(direction_, 1, 2);
    grid->addWidget(run_, 2, 2);
    grid->addWidget(startPosition_, 1, 3);
    grid->addWidget(stopPosition_, 2, 3);
    grid->addWidget(controlMode_, 3, 2);
    grid->addWidget(sync_, 3, 3);
    grid->addWidget(bothMotors, 4, 0);
    grid->addWidget(markerPreScan, 4, 1);
    grid->addWidget(usePreScan, 4, 2);

    m.page.Repaint = [this] {
        Refresh();
        repaint();
    };
    connect(interface_, &QComboBox::activated, this, [this, &m](int i) {
        SelectMotionInterface(m, i);
        Done();
    });
    connect(detect, &QPushButton::clicked, this, [this, &m] {
        PressDetect(m, acq_.reporter());
        Done();
    });
    connect(stepRate_, &QSlider::valueChanged, this, [this, &m](int v) {
        MoveStepRateSlider(m, v);
        Done();
    });
    connect(trainSize_, &QSlider::valueChanged, this, [this, &m](int v) {
        MoveTrainSizeSlider(m, v);
        Done();
    });
    connect(settle_, &QSlider::valueChanged, this, [this, &m](int v) {
        MoveSettleTimeSlider(m, v);
        Done();
    });
    connect(direction_, &QPushButton::clicked, this, [this, &m] {
        ToggleDirection(m);
        Done();
    });
    connect(run_, &QPushButton::clicked, this, [this, &m] {
        ToggleMotorRun(m, acq_.reporter());
        Done();
    });
    connect(startPosition_, &QPushButton::clicked, this, [this, &m] {
        MarkStartPosition(m);
        Done();
    });
    connect(stopPosition_, &QPushButton::clicked, this, [this, &m] {
        MarkStopPosition(m);
        Done();
    });
    connect(controlMode_, &QComboBox::activated, this, [this, &m](int i) {
        SelectControlMode(m, i);
        Done();
    });
    connect(sync_, &QCheckBox::clicked, this, [this, &m](bool on) {
        SetSyncToScanStart(m, on);
        Done();
    });
    connect(simulated_, &QCheckBox::clicked, this, [this, &m](bool on) {
        static std::shared_ptr<MotionDevice> hardware;
        if (on) {
            hardware = m.device;
            m.device = std::make_shared<SimulatedMotionDevice>(m.clock);
        } else if (hardware) {
            m.device = hardware;
        }
        m.settings->PortsReady = false;
        Done();
    });
    return tab;
}

bool ConfigurePage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Nothing to paste through the edit's context menu.
        if (ZEditPressClearsClipboard(mouse->button() == Qt::RightButton ? MouseButton::Right
                                                                         : MouseButton::Left))
            QApplication::clipboard()->clear();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        const bool typed = text.size() == 1 && (text[0].isPrint() || key->key() == Qt::Key_Backspace);
        if (typed && !(key->modifiers() & Qt::ControlModifier)) {
            const char c = key->key() == Qt::Key_Backspace ? kBackspaceKey : text[0].toLatin1();
            const size_t caret = static_cast<size_t>(edit->hasSelectedText() ? edit->selectionStart()
                                                                             : edit->cursorPosition());
            if (FilterZKey(edit->text().toStdString(), caret, c) == ZKeyVerdict::Beep) {
                QApplication::beep();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ConfigurePage::LoadMarkers(const QString& path)
{
    Scanner& s = acq_.scanner();
    LoadMarkerFile(path.toStdString(), s.acquire.SweepDirection, s.markers, acq_.reporter());
    Done();
}

void ConfigurePage::SaveMarkers(const QString& path)
{
    Scanner& s = acq_.scanner();
    SaveMarkerFile(path.toStdString(), s.acquire.SweepDirection, s.markers, acq_.reporter());
}

void ConfigurePage::Done()
{
    acq_.Refresh();
}

void ConfigurePage::Refresh()
{
    const Scanner& s = acq_.scanner();
    for (size_t i = 0; i < 3; ++i)
        markerButtons_[i]->setText(tr(s.markers.ButtonCaptions[i].c_str()));
    for (size_t e = 0; e < 6; ++e) {
        const QString text = Q(s.markers.ZEditTexts[e]);
        if (zEdits_[e]->text() != text)
            zEdits_[e]->setText(text);
    }
    SelectionList sweep = SweepDirectionList(s);
    if (s.markers.SweepDirectionItem != kSweepItemNone)
        sweep.chosen = s.markers.SweepDirectionItem;
    ShowList(sweep_, sweep);
    ShowList(margin_, ScanAngleMarginList(s));
    ShowList(mode_, ScanModeList(s));
    ShowSlider(isolation_, isolationLabel_, acq_.workflow().isolation.state.Slider);
    ShowSlider(grabRate_, grabRateLabel_, s.video.controls.FrameGrabRate);
    selectArea_->setText(tr(s.overlay.SelectAreaCaption.c_str()));
    QFont bold = selectArea_->font();
    bold.setBold(s.overlay.SelectAreaBold);
    selectArea_->setFont(bold);

    const MotionPage& p = s.motion.page;
    ShowList(interface_, p.InterfaceItems, p.InterfaceIndex, p.InterfacePrompt);
    ShowList(controlMode_, p.ControlModeItems, p.ControlModeIndex, p.ControlModePrompt);
    motionStatus_->setText(Q(p.StatusLabel));
    ShowMotionSlider(stepRate_, stepRateLabel_, p.StepRate);
    ShowMotionSlider(trainSize_, trainSizeLabel_, p.TrainSize);
    ShowMotionSlider(settle_, settleLabel_, p.SettleTime);
    direction_->setText(Q(p.DirectionCaption));
    ShowLook(run_, p.RunCaption, p.RunLook == RunButtonLook::RedBold);
    startPosition_->setText(Q(p.StartPositionCaption));
    stopPosition_->setText(Q(p.StopPositionCaption));
    const QSignalBlocker b(sync_);
    sync_->setChecked(p.SyncToScanStart);
}

} // namespace orvan
