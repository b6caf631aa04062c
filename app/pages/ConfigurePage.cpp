/*
 * Builds the "Configure" page with two tabs: marker lines with scan settings, and motor control.
 * Handlers pass user input to session, workflow or motion functions and then call Done(), which
 * refreshes through the Acquisition. Refresh() writes the scanner's state back into every widget
 * without re-firing handlers. The page filters keys and mouse presses on the six Z depth edits,
 * beeping at and dropping any key that FilterZKey rejects. Marker files are saved and loaded
 * through file dialogs using the marker configuration filter.
 */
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

#include "app/pages/PageTexts.h"
#include "app/pages/PageWidgets.h"
#include "app/video/Acquisition.h"
#include "calib/MarkerFile.h"
#include "motion/MotionControl.h"
#include "motion/SimulatedMotionDevice.h"
#include "session/AngleIndicators.h"
#include "session/LineFinderChoice.h"
#include "session/MarkerPicking.h"
#include "session/VideoOverlay.h"

namespace orvan {

namespace {

// This filter is shared by the save and load dialogs, so both offer only .mcf files.
const char* const kMarkerFileFilter = "Marker Configuration File (*.mcf)";

// The slider's signals are blocked while it is set, so its valueChanged handler, which moves the
// motor setting and calls Done(), is not triggered by a redraw.
void ShowMotionSlider(QSlider* slider, QLabel* label, const MotionSlider& state, const ItemText& text)
{
    const QSignalBlocker block(slider);
    // The range is set before the value so the new position is not clamped to the old range. For
    // example, with an old range of 0 to 10, a new Position of 50 in a range of 0 to 100 would
    // otherwise land at 10.
    slider->setRange(state.Min, state.Max);
    slider->setValue(state.Position);
    label->setText(text(state.Label));
}

} // namespace

// Both tabs must exist before Refresh(), because Refresh writes to the motor widgets even while
// that tab is hidden.
ConfigurePage::ConfigurePage(Acquisition& acquisition, QWidget* parent) : QWidget(parent), acq_(acquisition)
{
    setObjectName("ConfigurePage");
    texts_ = new PageTexts(this);
    tabs_ = new QTabWidget(this);
    tabs_->addTab(MakeMarkersTab(), QString());
    tabs_->addTab(MakeMotionTab(), QString());
    texts_->Tab(tabs_, 0, QT_TR_NOOP("Set Line Markers"),
                QT_TR_NOOP("The three marker lines, the sweep and how the laser line is found"));
    texts_->Tab(tabs_, 1, QT_TR_NOOP("External Control"), QT_TR_NOOP("The sweep motor"));
    // The motor page stays out of reach; its settings still act through the stored values.
    tabs_->setTabVisible(1, false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    // This redraws the page whenever PageTexts applies texts again.
    texts_->SetAfterApply([this] { Refresh(); });
    Refresh();
}

// The left group holds three marker rows, each with a button and two Z edits, plus a calibrator
// button and file buttons. The right group holds the scan settings. All handlers act on the
// scanner captured by reference here.
QWidget* ConfigurePage::MakeMarkersTab()
{
    auto* tab = new QWidget;
    auto* row = new QHBoxLayout(tab);
    Scanner& s = acq_.scanner();

    auto* markers = new QGroupBox(tab);
    texts_->Title(markers, QT_TR_NOOP("Markers"));
    auto* grid = new QGridLayout(markers);
    // Tips are indexed like the edits: 2 × marker + point. For example, marker 1 with point B is
    // entry 3.
    static const char* const kZEditTips[] = {
        QT_TR_NOOP("Depth of point A (the first point picked) of the first marker line"),
        QT_TR_NOOP("Depth of point B (the second point picked) of the first marker line"),
        QT_TR_NOOP("Depth of point A (the first point picked) of the middle marker line"),
        QT_TR_NOOP("Depth of point B (the second point picked) of the middle marker line"),
        QT_TR_NOOP("Depth of point A (the first point picked) of the last marker line"),
        QT_TR_NOOP("Depth of point B (the second point picked) of the last marker line")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* button = new QPushButton(markers);
        markerButtons_[static_cast<size_t>(i)] = button;
        button->setObjectName(QString("MarkerButton%1").arg(i));
        texts_->Button(button, nullptr,
                       QT_TR_NOOP("Take the line picked on the video (Alt + click at both ends) as this "
                                  "marker, with the depths of its two Z edits"));
        grid->addWidget(button, i, 0);
        // The marker index i is captured by value, so each button sets its own marker line.
        connect(button, &QPushButton::clicked, this, [this, &s, i] {
            SetMarker(s, acq_.reporter(), i);
            Done();
        });
        for (int k = 0; k < 2; ++k) {
            // For example, i = 2 and k = 1 give e = 5, point B of the last marker line.
            const int e = 2 * i + k;
            auto* label = new QLabel(kZEditLabels[e], markers);
            // Point A uses columns 1 and 2 and point B uses columns 3 and 4, so the file buttons
            // below span columns 1 to 4.
            grid->addWidget(label, i, 1 + 2 * k);
            auto* edit = new QLineEdit(markers);
            edit->setObjectName(QString("ZEdit%1").arg(e));
            edit->setMaximumWidth(90);
            // The page itself filters this edit's mouse presses and key presses in eventFilter.
            edit->installEventFilter(this);
            label->setBuddy(edit);
            texts_->Control(edit, kZEditLabels[e], kZEditTips[e]);
            zEdits_[static_cast<size_t>(e)] = edit;
            grid->addWidget(edit, i, 2 + 2 * k);
            // textEdited fires only for user edits, not for setText in Refresh, so redrawing never
            // writes back into ZEditTexts.
            connect(edit, &QLineEdit::textEdited, this, [&s, e](const QString& text) {
                s.markers.ZEditTexts[static_cast<size_t>(e)] = text.toStdString();
            });
        }
    }
    // The calibrator button sits in row 3, column 0, below the three marker buttons.
    auto* calibrator = new QPushButton(markers);
    texts_->Button(calibrator, kUsingCalibratorCaption,
                   QT_TR_NOOP("Depths from the calibration corner: 0 for the outer markers, half their "
                              "distance for the middle one"));
    grid->addWidget(calibrator, 3, 0);
    connect(calibrator, &QPushButton::clicked, this, [this, &s] {
        ApplyCalibrator(s, acq_.reporter());
        Done();
    });
    auto* files = new QHBoxLayout;
    auto* save = new QPushButton(markers);
    auto* load = new QPushButton(markers);
    usePrevious_ = new QPushButton(markers);
    texts_->Button(save, QT_TR_NOOP("Save Settings"),
                   QT_TR_NOOP("Save the three marker lines in a marker configuration file (.mcf)"));
    texts_->Button(load, QT_TR_NOOP("Load Settings"),
                   QT_TR_NOOP("Load the three marker lines from a marker configuration file (.mcf)"));
    texts_->Button(usePrevious_, QT_TR_NOOP("Use Previous"),
                   QT_TR_NOOP("Load the marker lines used last time (the video must be on)"));
    files->addWidget(save);
    files->addWidget(load);
    files->addWidget(usePrevious_);
    grid->addLayout(files, 3, 1, 1, 4);
    // A cancelled dialog returns an empty path and nothing is saved. Saving is followed by no
    // Done(), because it does not change the scanner.
    connect(save, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, tr("Save Marker Configuration File"), {}, kMarkerFileFilter);
        if (!path.isEmpty())
            SaveMarkers(path);
    });
    // A cancelled dialog returns an empty path and nothing is loaded. LoadMarkers refreshes after
    // a successful pick.
    connect(load, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Open Marker Configuration File"), {}, kMarkerFileFilter);
        if (!path.isEmpty())
            LoadMarkers(path);
    });
    // Whether a video source is active is passed along so the loader can take it into account.
    // Done() runs whatever the loader did.
    connect(usePrevious_, &QPushButton::clicked, this, [this, &s] {
        LoadDefaultMarkerFile(s.acquire.DataFolder, VideoSourceActive(s), s.acquire.SweepDirection, s.markers,
                              acq_.reporter());
        Done();
    });
    row->addWidget(markers);

    auto* scan = new QGroupBox(tab);
    texts_->Title(scan, QT_TR_NOOP("Scan"));
    auto* form = new QGridLayout(scan);
    sweep_ = new QComboBox(scan);
    texts_->Control(sweep_, QT_TR_NOOP("Sweep Direction"),
                    QT_TR_NOOP("Vertical: an upright laser line that sweeps sideways; Horizontal: a level "
                               "line that sweeps up or down"));
    margin_ = new QComboBox(scan);
    texts_->Control(margin_, QT_TR_NOOP("Scan Angle Margin"),
                    QT_TR_NOOP("How wide a band of laser angles each grid cell takes in"));
    mode_ = new QComboBox(scan);
    texts_->Control(mode_, QT_TR_NOOP("Scan Mode"),
                    QT_TR_NOOP("Pre Scan fills the grid; Main Scan adds to a grid already filled"));
    laserColour_ = new QComboBox(scan);
    laserColour_->setObjectName("LaserColour");
    texts_->Control(laserColour_, kLaserColourLabel,
                    QT_TR_NOOP("The colour of your line laser, for the Laser Colour and Laser Minus "
                               "Texture finders"));
    isolation_ = new QSlider(Qt::Horizontal, scan);
    isolation_->setObjectName("IsolationsLevel");
    texts_->Control(isolation_, QT_TR_NOOP("Isolations Level"),
                    QT_TR_NOOP("Video Noise Filter Cut Off: how strong a pixel must be to count as laser"));
    isolationLabel_ = new QLabel(scan);
    isolationLabel_->setBuddy(isolation_);
    auto* autoButton = new QPushButton(scan);
    texts_->Button(autoButton, QT_TR_NOOP("Auto"),
                   QT_TR_NOOP("Find the isolation level from the video, with the laser line on the "
                              "background"));
    lineFinder_ = new QComboBox(scan);
    lineFinder_->setObjectName("LineFinder");
    texts_->Control(lineFinder_, kLineFinderLabel,
                    QT_TR_NOOP("How the laser line is found in each frame: Brightness in a dark room, "
                               "Laser Colour or Laser Minus Texture in a lit room"));
    grabRate_ = new QSlider(Qt::Horizontal, scan);
    texts_->Control(grabRate_, QT_TR_NOOP("Frame Grab Rate"),
                    QT_TR_NOOP("How many of the video's frames are analysed: 10 takes every frame"));
    grabRateLabel_ = new QLabel(scan);
    grabRateLabel_->setBuddy(grabRate_);
    selectArea_ = new QPushButton(scan);
    selectArea_->setObjectName("SelectArea");
    texts_->Button(selectArea_, nullptr,
                   QT_TR_NOOP("Scan only a region: press, then drag a rectangle on the video; press "
                              "again to scan the whole frame"));
    form->addWidget(sweep_, 0, 0);
    form->addWidget(margin_, 0, 1);
    form->addWidget(mode_, 0, 2);
    form->addWidget(laserColour_, 0, 3);
    form->addWidget(isolationLabel_, 1, 0);
    form->addWidget(isolation_, 1, 1);
    form->addWidget(autoButton, 1, 2);
    form->addWidget(lineFinder_, 1, 3);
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
        // Bands are one-based while list indices start at 0, so the first item sets band 1.
        // OnScanAngleBandChanged must follow so dependent state catches up with the new band.
        SetScanAngleBand(s.acquire, i + 1);
        OnScanAngleBandChanged(s);
        Done();
    });
    connect(mode_, &QComboBox::activated, this, [this, &s](int i) {
        // The scan mode is stored one-based: index 0 stores 1 and index 1 stores 2.
        s.acquire.ScanMode = i + 1;
        Done();
    });
    // The isolation slider belongs to the workflow's isolation state, not directly to the scanner.
    // MoveSlider gets the raw slider value.
    connect(isolation_, &QSlider::valueChanged, this, [this](int v) {
        acq_.workflow().isolation.MoveSlider(v);
        Done();
    });
    connect(autoButton, &QPushButton::clicked, this, [this] {
        acq_.workflow().isolation.PressAuto();
        Done();
    });
    // The index selects an entry of kLineFinderItems. ShowChoice fills the list in that array's
    // order, so the two must stay in step.
    connect(lineFinder_, &QComboBox::activated, this, [this, &s](int i) {
        ChooseLineFinder(s, kLineFinderItems[static_cast<size_t>(i)].value);
        Done();
    });
    connect(laserColour_, &QComboBox::activated, this, [this, &s](int i) {
        ChooseLaserColour(s, kLaserColourItems[static_cast<size_t>(i)].value);
        Done();
    });
    // The frame grab rate goes through the workflow session rather than being written to the video
    // controls, which Refresh later reads back.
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

// Motor widgets are built and connected against the scanner's MotionState, captured by reference.
// Several of their captions and states come only from Refresh.
QWidget* ConfigurePage::MakeMotionTab()
{
    auto* tab = new QWidget;
    auto* grid = new QGridLayout(tab);
    MotionState& m = acq_.scanner().motion;
    interface_ = new QComboBox(tab);
    interface_->setObjectName("Interface");
    auto* detect = new QPushButton(tab);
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
    sync_ = new QCheckBox(tab);
    auto* bothMotors = new QCheckBox(tab);
    auto* markerPreScan = new QRadioButton(tab);
    auto* usePreScan = new QRadioButton(tab);
    simulated_ = new QCheckBox(tab);
    texts_->Control(interface_, QT_TR_NOOP("Select Interface"),
                    QT_TR_NOOP("The device that drives the motor"));
    texts_->Button(detect, QT_TR_NOOP("Detect"), QT_TR_NOOP("Look for the USB motor device"));
    texts_->Control(stepRate_, QT_TR_NOOP("Step Rate"), QT_TR_NOOP("How fast the motor steps"));
    texts_->Control(trainSize_, QT_TR_NOOP("Train Size"),
                    QT_TR_NOOP("How many steps the motor makes at a time"));
    texts_->Control(settle_, QT_TR_NOOP("Settle Time"),
                    QT_TR_NOOP("How long the motor rests after a step before the frame is taken"));
    texts_->Button(direction_, nullptr, QT_TR_NOOP("Turn the motor the other way"));
    texts_->Button(run_, nullptr, QT_TR_NOOP("Run or stop the motor"));
    texts_->Button(startPosition_, nullptr, QT_TR_NOOP("Take the motor's position as the sweep's start"));
    texts_->Button(stopPosition_, nullptr, QT_TR_NOOP("Take the motor's position as the sweep's end"));
    texts_->Control(controlMode_, QT_TR_NOOP("Control Mode"),
                    QT_TR_NOOP("Continous Run moves without stopping; Step Wise stops for every frame"));
    texts_->Button(sync_, QT_TR_NOOP("Sync to Scan Start"), QT_TR_NOOP("Start the motor with Start Scan"));
    texts_->Button(bothMotors, QT_TR_NOOP("Use Both Motors"),
                   QT_TR_NOOP("Drive both motor outputs together"));
    texts_->Button(markerPreScan, QT_TR_NOOP("Marker Pre Scan"),
                   QT_TR_NOOP("Sweep over the marker lines before the scan"));
    texts_->Button(usePreScan, QT_TR_NOOP("Use Pre Scan"), QT_TR_NOOP("Start from the pre scan's sweep"));
    texts_->Button(simulated_, QT_TR_NOOP("Simulated Device"),
                   QT_TR_NOOP("Drive a motor in memory instead of the USB device"));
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

    // The motion code can call this callback to make the page redraw at once. repaint() paints
    // synchronously instead of waiting for the event loop.
    m.page.Repaint = [this] {
        Refresh();
        repaint();
    };
    // Each motor handler passes the index, value or click to a motion function and then redraws
    // through Done().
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
    connect(sync_, &QCheckBox::toggled, this, [this, &m](bool on) {
        SetSyncToScanStart(m, on);
        Done();
    });
    // Turning the box on keeps the current device and puts a simulated device on the motion clock
    // in its place. Turning it off puts the kept device back, if one was kept. In both cases the
    // ports are marked not ready.
    connect(simulated_, &QCheckBox::toggled, this, [this, &m](bool on) {
        // This static lives for the whole program and is shared by every ConfigurePage, since it
        // belongs to the lambda's function body.
        static std::shared_ptr<MotionDevice> hardware;
        if (on) {
            hardware = m.device;
            m.device = std::make_shared<SimulatedMotionDevice>(m.clock);
        } else if (hardware) {
            m.device = hardware;
        }
        // PortsReady is cleared after every switch, so the ports are not treated as ready on the
        // newly set device.
        m.settings->PortsReady = false;
        Done();
    });
    return tab;
}

// The page is installed as the event filter on the six Z edits only, so any watched object that is
// not a QLineEdit goes straight to the base class.
bool ConfigurePage::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit == nullptr)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        // Only the right button counts as Right. Left, middle and any other button are passed on
        // as Left.
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Nothing to paste through the edit's context menu.
        if (ZEditPressClearsClipboard(mouse->button() == Qt::RightButton ? MouseButton::Right
                                                                         : MouseButton::Left))
            QApplication::clipboard()->clear();
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A key counts as typed only when it produces exactly one character that is printable, or
        // when it is Backspace.
        const bool typed = text.size() == 1 && (text[0].isPrint() || key->key() == Qt::Key_Backspace);
        // Ctrl combinations pass through unfiltered, so shortcuts such as copy and paste still
        // reach the edit.
        if (typed && !(key->modifiers() & Qt::ControlModifier)) {
            // Backspace is passed as kBackspaceKey. Other characters are passed as Latin-1, and
            // QChar::toLatin1 gives 0 for characters Latin-1 cannot hold.
            const char c = key->key() == Qt::Key_Backspace ? kBackspaceKey : text[0].toLatin1();
            // With a selection, the check starts at the selection's start, where the typed
            // character would replace the selected text.
            const size_t caret = static_cast<size_t>(edit->hasSelectedText() ? edit->selectionStart()
                                                                             : edit->cursorPosition());
            if (FilterZKey(edit->text().toStdString(), caret, c) == ZKeyVerdict::Beep) {
                QApplication::beep();
                // Returning true consumes the key, so the edit never sees a rejected character.
                return true;
            }
        }
    }
    // Accepted keys, mouse events and all other events continue to the edit as normal.
    return QWidget::eventFilter(watched, event);
}

// The current sweep direction is passed along with the marker state, and the page is redrawn so
// the loaded captions and Z texts appear.
void ConfigurePage::LoadMarkers(const QString& path)
{
    Scanner& s = acq_.scanner();
    LoadMarkerFile(path.toStdString(), s.acquire.SweepDirection, s.markers, acq_.reporter());
    Done();
}

// The current sweep direction is written along with the marker lines. Errors go to the
// Acquisition's reporter.
void ConfigurePage::SaveMarkers(const QString& path)
{
    Scanner& s = acq_.scanner();
    SaveMarkerFile(path.toStdString(), s.acquire.SweepDirection, s.markers, acq_.reporter());
}

// Like the Camera page, this refreshes through the Acquisition, so all the views it manages
// redraw, not only this page.
void ConfigurePage::Done()
{
    acq_.Refresh();
}

// This reads the scanner, the isolation workflow and the motion page into the widgets and changes
// none of them. Lists use activated and sliders are set with their signals blocked, so redrawing
// does not re-run the handlers.
void ConfigurePage::Refresh()
{
    const Scanner& s = acq_.scanner();
    const ItemText text = [this](const std::string& item) { return texts_->Translate(item); };
    const ItemText numbered = [](const std::string& label) {
        return TranslateNumbered(staticMetaObject.className(), label);
    };
    for (size_t i = 0; i < 3; ++i)
        markerButtons_[i]->setText(text(s.markers.ButtonCaptions[i]));
    for (size_t e = 0; e < 6; ++e) {
        const QString zText = Q(s.markers.ZEditTexts[e]);
        // QLineEdit::setText moves the caret to the end, so a text that is already shown is left
        // alone to keep the user's caret where it is while typing.
        if (zEdits_[e]->text() != zText)
            zEdits_[e]->setText(zText);
    }
    SelectionList sweep = SweepDirectionList(s);
    // A stored sweep direction item overrides the list's own choice, unless it is kSweepItemNone.
    if (s.markers.SweepDirectionItem != kSweepItemNone)
        sweep.chosen = s.markers.SweepDirectionItem;
    ShowList(sweep_, sweep, text);
    ShowList(margin_, ScanAngleMarginList(s), text);
    ShowList(mode_, ScanModeList(s), text);
    // These two lists also get a tooltip for each item, taken from the same item arrays the
    // handlers index.
    ShowChoice(lineFinder_, LineFinderList(s), kLineFinderItems.data());
    ShowChoice(laserColour_, LaserColourList(s), kLaserColourItems.data());
    ShowSlider(isolation_, isolationLabel_, acq_.workflow().isolation.state.Slider, numbered);
    ShowSlider(grabRate_, grabRateLabel_, s.video.controls.FrameGrabRate, numbered);
    // Both labels are fixed against both sample texts, so they get the same width and their
    // sliders start in one column.
    FixWidth(isolationLabel_, {numbered("Isolations Level 888"), numbered("Frame Grab Rate 88")});
    FixWidth(grabRateLabel_, {numbered("Isolations Level 888"), numbered("Frame Grab Rate 88")});
    selectArea_->setText(text(s.overlay.SelectAreaCaption));
    // The caption and the bold look both come from the overlay state, so the button shows whether
    // area selection is active.
    QFont bold = selectArea_->font();
    bold.setBold(s.overlay.SelectAreaBold);
    selectArea_->setFont(bold);

    const MotionPage& p = s.motion.page;
    // The motor lists show a prompt as well as the chosen index.
    ShowList(interface_, p.InterfaceItems, p.InterfaceIndex, p.InterfacePrompt, text);
    ShowList(controlMode_, p.ControlModeItems, p.ControlModeIndex, p.ControlModePrompt, text);
    motionStatus_->setText(text(p.StatusLabel));
    // This uses the local helper, so these sliders take their range, value and label from the
    // motion page.
    ShowMotionSlider(stepRate_, stepRateLabel_, p.StepRate, numbered);
    ShowMotionSlider(trainSize_, trainSizeLabel_, p.TrainSize, numbered);
    ShowMotionSlider(settle_, settleLabel_, p.SettleTime, numbered);
    direction_->setText(numbered(p.DirectionCaption));
    ShowLook(run_, text(p.RunCaption).toStdString(), p.RunLook == RunButtonLook::RedBold);
    startPosition_->setText(numbered(p.StartPositionCaption));
    stopPosition_->setText(numbered(p.StopPositionCaption));
    // The blocker lasts to the end of Refresh, so setting the box does not call SetSyncToScanStart
    // again.
    const QSignalBlocker b(sync_);
    sync_->setChecked(p.SyncToScanStart);
}

// This fills the list with translated item texts, then sets a translated hint as each item's
// tooltip.
void ConfigurePage::ShowChoice(QComboBox* box, const SelectionList& list, const ChoiceItem* items)
{
    ShowList(box, list, [this](const std::string& item) { return texts_->Translate(item); });
    // items is read for every index up to the box's count, so the array must hold at least as many
    // entries as the list shows.
    for (int i = 0; i < box->count(); ++i)
        box->setItemData(i, texts_->Translate(items[i].hint), Qt::ToolTipRole);
}

} // namespace orvan
