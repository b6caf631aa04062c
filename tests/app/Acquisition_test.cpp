// The acquisition pages and the video display on the offscreen platform, with a fake source
// that hands out real frames: page states after each button, picking through real mouse events
// at two display sizes, the scan area, hover labels, the histogram box, the Reset question and
// a stepped file scan that ends by itself.

#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <cmath>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "AcquisitionFixture.h"
#include "calib/MarkerFile.h"
#include "session/VideoOverlay.h"
#include "support/TempFolder.h"

namespace orvan {
namespace {

using testing::AcquisitionWindow;

// Returns the button's label as a std::string so that gtest can compare it with a literal and
// print both sides when they differ.
std::string Text(const QAbstractButton* b)
{
    return b->text().toStdString();
}

// Three vertical marker lines at x = 160, 320, 480 with depths 0, 100, 0.
MarkerSet ThreeMarkers()
{
    // All three lines run from y = 40 to y = 440. Only index 1 gets depth 100, at both of its
    // ends. The hover test below relies on that line's lower end at (320, 440).
    MarkerSet m;
    const double xs[3] = {160, 320, 480};
    for (int i = 0; i < 3; ++i)
        m.MarkerLines[static_cast<size_t>(i)] = {xs[i], 40,  i == 1 ? 100.0 : 0.0,
                                                 xs[i], 440, i == 1 ? 100.0 : 0.0};
    return m;
}

void WriteMarkers(const std::filesystem::path& path)
{
    // Binary mode writes the marker text byte for byte, with no newline translation, before
    // LoadMarkers reads it back.
    std::ofstream(path, std::ios::binary) << MarkerFileText(kSweepVertical, ThreeMarkers());
}

// The widget point at the centre of video pixel (x, y).
QPoint At(VideoDisplay& display, int x, int y)
{
    // Maps a video pixel to widget coordinates, so the same video point can be clicked at any
    // display scale.
    const QPointF p = display.ToWidget(QPointF(x, y));
    // Flooring keeps the point inside the widget pixel that holds the mapped position, so the test
    // clicks the pixel that covers the video point.
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

TEST(AcquisitionPages, ButtonsLeaveThePagesAsTheSessionSays)
{
    AcquisitionWindow w;
    testing::TempFolder folder;
    CameraPage* camera = w.acquisition->Camera();
    ScanSessionPage* scan = w.acquisition->Scan();
    // Before the camera runs, the button offers "Video On", the adjust controls are hidden and
    // neither scan button can be pressed.
    EXPECT_EQ(Text(camera->VideoButton()), "Video On");
    EXPECT_FALSE(camera->AdjustGroup()->isVisibleTo(camera));
    EXPECT_FALSE(scan->StartButton()->isEnabled());
    EXPECT_FALSE(scan->GrabTextureButton()->isEnabled());
    EXPECT_EQ(camera->Devices()->count(), 2);

    // Clicks the video button and hands out frame 0, so the display holds a picture from here on.
    w.StartCamera();
    EXPECT_EQ(Text(camera->VideoButton()), "Video Off");
    EXPECT_TRUE(camera->AdjustGroup()->isVisibleTo(camera));
    EXPECT_TRUE(camera->RecordGroup()->isVisibleTo(camera));
    EXPECT_TRUE(w.display().HasFrame());

    // The session has video but no markers yet, so Reset is refused with a message instead of
    // starting a session.
    QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
    EXPECT_EQ(w.reporter.MessageTexts().back(), "No Video or One or More Markers Not Set");

    WriteMarkers(folder.path() / "m.mcf");
    w.acquisition->Configure()->LoadMarkers(QString::fromStdString((folder.path() / "m.mcf").string()));
    EXPECT_EQ(Text(w.acquisition->Configure()->MarkerButton(0)), "Marker Left Set");
    // The middle line's depth of 100 reaches the third depth edit.
    EXPECT_EQ(w.acquisition->Configure()->ZEdit(2)->text().toStdString(), "100");

    // With video and all markers set, Reset starts a session. Start stays disabled until a texture
    // grab has been asked for.
    QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
    EXPECT_TRUE(w.scanner.acquire.ScanSessionActive);
    EXPECT_TRUE(scan->GrabTextureButton()->isEnabled());
    EXPECT_FALSE(scan->StartButton()->isEnabled());
    EXPECT_FALSE(scan->FinishButton()->isEnabled());

    // Clicks at (5, 5), on the left of the button, away from the glyph at its right edge that
    // opens the stack menu.
    QTest::mouseClick(scan->GrabTextureButton(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(w.scanner.acquire.TextureGrabPending);
    EXPECT_TRUE(scan->StartButton()->isEnabled());

    QTest::mouseClick(scan->StartButton(), Qt::LeftButton);
    EXPECT_EQ(Text(scan->StartButton()), "Pause Scan");
    EXPECT_FALSE(scan->StartButton()->font().bold());
    EXPECT_TRUE(scan->FinishButton()->isEnabled());

    // A second click pauses the scan. The paused look is a bold label with a red style, which the
    // next lines check.
    QTest::mouseClick(scan->StartButton(), Qt::LeftButton);
    EXPECT_EQ(Text(scan->StartButton()), "Resume Scan");
    EXPECT_TRUE(scan->StartButton()->font().bold());
    EXPECT_NE(scan->StartButton()->styleSheet().indexOf("red"), -1);

    // Finishing ends the session and disables all three session buttons again.
    QTest::mouseClick(scan->FinishButton(), Qt::LeftButton);
    EXPECT_FALSE(w.scanner.acquire.ScanSessionActive);
    EXPECT_EQ(Text(scan->StartButton()), "Start Scan");
    EXPECT_FALSE(scan->StartButton()->isEnabled());
    EXPECT_FALSE(scan->GrabTextureButton()->isEnabled());
    EXPECT_FALSE(scan->FinishButton()->isEnabled());

    // Turning the video off drops the frame and hides the adjust controls again.
    QTest::mouseClick(camera->VideoButton(), Qt::LeftButton);
    EXPECT_EQ(Text(camera->VideoButton()), "Video On");
    EXPECT_FALSE(camera->AdjustGroup()->isVisibleTo(camera));
    EXPECT_FALSE(w.display().HasFrame());
}

TEST(AcquisitionPages, GlyphOfGrabTextureOpensStackFramesInsteadOfGrabbing)
{
    AcquisitionWindow w;
    testing::TempFolder folder;
    w.StartCamera();
    WriteMarkers(folder.path() / "m.mcf");
    w.acquisition->Configure()->LoadMarkers(QString::fromStdString((folder.path() / "m.mcf").string()));
    ScanSessionPage* scan = w.acquisition->Scan();
    QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
    QPushButton* grab = scan->GrabTextureButton();
    // Five pixels from the right edge is where the glyph sits. A click there must open the menu
    // and must not request a grab.
    QTest::mouseClick(grab, Qt::LeftButton, {}, QPoint(grab->width() - 5, grab->height() / 2));
    EXPECT_FALSE(w.scanner.acquire.TextureGrabPending);
    EXPECT_TRUE(w.acquisition->workflow().session.page.StackMenuOpen);
    EXPECT_TRUE(scan->StackMenu()->isVisible());
    // trigger() only fires the action and leaves the menu on screen, so the menu is hidden by
    // hand. The checks below expect the page's open flag to follow that hide.
    scan->StackMenu()->actions().front()->trigger();
    scan->StackMenu()->hide();
    EXPECT_TRUE(w.acquisition->workflow().texture.state.StackTextures);
    EXPECT_FALSE(w.acquisition->workflow().session.page.StackMenuOpen);
}

TEST(AcquisitionDisplay, AltReleasesPickVideoPixelsAtAnyDisplaySize)
{
    // At 642 x 482 the video is drawn at 1:1. At 322 x 242 it is drawn at half size, so each
    // widget pixel covers two video pixels, and the picked values must still come out as whole
    // video coordinates.
    for (const QSize size : {QSize(642, 482), QSize(322, 242)}) {
        SCOPED_TRACE(size.width());
        AcquisitionWindow w;
        w.panel.resize(size);
        w.StartCamera();
        VideoDisplay& d = w.display();
        const MarkerPage& pick = w.scanner.markerPage;

        // An Alt + left release picks the first point in video pixels, whatever the scale.
        QTest::mouseClick(&d, Qt::LeftButton, Qt::AltModifier, At(d, 200, 60));
        EXPECT_TRUE(pick.FirstPointSelected);
        EXPECT_EQ(pick.PickX[0], 200);
        EXPECT_EQ(pick.PickY[0], 60);
        EXPECT_EQ(w.reporter.LastStatus(StatusField::AppStatus),
                  "First Point Selected. Select Next Point Position to Connect Line");

        // A second Alt release connects the line to the first point.
        QTest::mouseClick(&d, Qt::LeftButton, Qt::AltModifier, At(d, 210, 400));
        EXPECT_TRUE(pick.LineConnected);
        EXPECT_EQ(pick.PickX[1], 210);
        EXPECT_EQ(pick.PickY[1], 400);

        // A click without Alt picks nothing.
        QTest::mouseClick(&d, Qt::LeftButton, {}, At(d, 20, 20));
        EXPECT_EQ(pick.PickX[1], 210);

        // setText does not emit textEdited, so the signal is emitted by hand for the page to take
        // the depth 5 into the session.
        w.acquisition->Configure()->ZEdit(0)->setText("5");
        emit w.acquisition->Configure()->ZEdit(0)->textEdited("5");
        // The marker button stores the picked line as the left marker. XA comes from the first
        // pick (200), YB from the second (400), and ZA from the edit.
        QTest::mouseClick(w.acquisition->Configure()->MarkerButton(0), Qt::LeftButton);
        EXPECT_TRUE(w.scanner.markers.MarkerLeftSet);
        EXPECT_EQ(w.scanner.markers.MarkerLines[0].XA, 200);
        EXPECT_EQ(w.scanner.markers.MarkerLines[0].YB, 400);
        EXPECT_EQ(w.scanner.markers.MarkerLines[0].ZA, 5);
        EXPECT_EQ(Text(w.acquisition->Configure()->MarkerButton(0)), "Marker Left Set");

        // Alt + right release cancels, leaving the points at the release.
        QTest::mouseClick(&d, Qt::LeftButton, Qt::AltModifier, At(d, 300, 100));
        // The Alt + left click just before starts a new line. The Alt + right release at (310,
        // 120) then cancels it and writes the release point into both pick entries.
        QTest::mouseClick(&d, Qt::RightButton, Qt::AltModifier, At(d, 310, 120));
        EXPECT_FALSE(pick.FirstPointSelected);
        EXPECT_FALSE(pick.LineConnected);
        EXPECT_EQ(pick.PickX[0], 310);
        EXPECT_EQ(pick.PickY[1], 120);
    }
}

// A right click as Qt delivers it where the menu opens on the press: press, context menu event,
// release. True when the event reached the panel (whose menu would then take the release).
bool RightClickOpensMenu(VideoDisplay& d, ViewPanel& panel, QPoint at, Qt::KeyboardModifiers keys)
{
    // Set by the panel's customContextMenuRequested. The display passes on the context menu event
    // only when it does not take the event itself.
    bool requested = false;
    const QMetaObject::Connection c =
        QObject::connect(&panel, &QWidget::customContextMenuRequested, [&] { requested = true; });
    QTest::mousePress(&d, Qt::RightButton, keys, at);
    // QTest presses do not produce context menu events, so one is built and sent to the display as
    // the platform would send it after the press.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, d.mapToGlobal(at), keys);
    QApplication::sendEvent(&d, &menu);
    // When the panel asked for its menu, the menu would take the release, so the release is sent
    // only when no menu was asked for.
    if (!requested)
        QTest::mouseRelease(&d, Qt::RightButton, keys, at);
    // The lambda holds a reference to the local flag, so it is disconnected before the function
    // returns.
    QObject::disconnect(c);
    return requested;
}

TEST(AcquisitionDisplay, AltRightClickCancelsThePickedLineWithoutTheContextMenu)
{
    AcquisitionWindow w;
    // With a custom policy, the panel emits a signal instead of showing a real menu, so the helper
    // can see whether the event reached it.
    w.panel.setContextMenuPolicy(Qt::CustomContextMenu);
    w.StartCamera();
    VideoDisplay& d = w.display();
    QTest::mouseClick(&d, Qt::LeftButton, Qt::AltModifier, At(d, 200, 60));
    QTest::mouseClick(&d, Qt::LeftButton, Qt::AltModifier, At(d, 210, 400));
    ASSERT_TRUE(w.scanner.markerPage.LineConnected);
    // The connected line shows in the overlay. After the cancel, no line shape may remain.
    ASSERT_FALSE(VideoOverlayShapes(w.scanner).empty());

    // With Alt held, the display takes the right click: the line is cancelled and the panel is not
    // asked for a menu.
    EXPECT_FALSE(RightClickOpensMenu(d, w.panel, At(d, 300, 300), Qt::AltModifier));
    EXPECT_FALSE(w.scanner.markerPage.LineConnected);
    EXPECT_FALSE(w.scanner.markerPage.FirstPointSelected);
    for (const OverlayShape& shape : VideoOverlayShapes(w.scanner))
        EXPECT_NE(shape.Kind, OverlayShapeKind::Line);

    // Without Alt the menu opens as before.
    EXPECT_TRUE(RightClickOpensMenu(d, w.panel, At(d, 300, 300), {}));
}

TEST(AcquisitionDisplay, ScanAreaDraggedBackwardsKeepsItsCornersAndShowsTheDottedOutline)
{
    AcquisitionWindow w;
    w.StartCamera();
    VideoDisplay& d = w.display();
    QPushButton* select = w.acquisition->Configure()->SelectArea();
    // Select Area puts the display into area selection mode, which is shown by a bold label.
    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_TRUE(select->font().bold());
    // The drag runs from the bottom right to the top left. The corners are stored as pressed and
    // released, not sorted, so X1 = 500 and X2 = 100.
    QTest::mousePress(&d, Qt::LeftButton, {}, At(d, 500, 400));
    QTest::mouseMove(&d, At(d, 300, 250));
    QTest::mouseMove(&d, At(d, 100, 80));
    QTest::mouseRelease(&d, Qt::LeftButton, {}, At(d, 100, 80));
    const ScanArea& a = w.scanner.acquire.Area;
    EXPECT_EQ(a.X1, 500);
    EXPECT_EQ(a.Y1, 400);
    EXPECT_EQ(a.X2, 100);
    EXPECT_EQ(a.Y2, 80);
    EXPECT_EQ(select->text().toStdString(), "Unselect Area");
    EXPECT_EQ(w.reporter.LastStatus(StatusField::AppStatus), "Region Selected");
    // The mouse position status shows the release point in video pixels.
    EXPECT_EQ(w.reporter.LastStatus(StatusField::MousePosition), "X:100 Y:80");

    // The outline shows on the dark frame: light dashes along its top edge.
    const QImage shot = d.grab().toImage();
    // Frame 0 has its bright column at x = 160. The 40 widget pixels around x = 300 on the top
    // edge are therefore dark except for the outline.
    const QPoint top = At(d, 300, 80);
    int light = 0;
    for (int x = top.x() - 20; x < top.x() + 20; ++x)
        light += qGray(shot.pixel(x, top.y())) > 128 ? 1 : 0;
    // More than 5 light pixels shows the outline is drawn. Fewer than 40 shows it is broken into
    // dashes and is not a solid line.
    EXPECT_GT(light, 5);
    EXPECT_LT(light, 40);
}

TEST(AcquisitionDisplay, BarsAroundTheScaledFrameAreBlackAndTheFrameStaysInPlace)
{
    // Frame 3 of the fake camera: grey 8 with a bright column at x = 163, drawn at 1:1, then
    // wider than the frame (bars left and right), then taller (bars above and below). Without
    // the overlays, whose corner dots reach past the frame.
    AcquisitionWindow w;
    w.StartCamera();
    w.scanner.acquire.HideGraphics = true;
    // With a 640-wide frame, frame 3's column is at 640 / 4 + 3 % 320 = 163.
    w.source->Deliver(3);
    VideoDisplay& d = w.display();
    // The first size draws the frame at 1:1. The second is wider than the frame's aspect, giving
    // bars left and right. The third is taller, giving bars above and below.
    for (const QSize panel : {QSize(642, 482), QSize(902, 502), QSize(502, 602)}) {
        SCOPED_TRACE(panel.width());
        w.panel.resize(panel);
        // Lets the resize and the new layout take effect before the display is rendered.
        QCoreApplication::processEvents();
        // Drawn over magenta: whatever the display leaves unpainted shows.
        QImage shot(d.size(), QImage::Format_RGB32);
        shot.fill(Qt::magenta);
        // DrawChildren without DrawWindowBackground leaves out the widget's background fill, so
        // the bars must be painted by the display itself.
        d.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRect frame = d.FrameRect();
        ASSERT_EQ(shot.size(), d.size());
        int notBlack = 0;
        // Every pixel outside FrameRect must be pure black. Masking with 0xFFFFFF ignores alpha,
        // and a magenta pixel would count as not black.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!frame.contains(x, y) && (shot.pixel(x, y) & 0xFFFFFF) != 0)
                    ++notBlack;
        EXPECT_EQ(notBlack, 0);
        // The frame's own pixels reach its edges, and the column is where the mapping puts it.
        for (const QPoint corner : {frame.topLeft(), frame.bottomRight()})
            EXPECT_EQ(shot.pixel(corner) & 0xFFFFFF, 0x080808u);
        // Hand writes the bytes B = 60, G = 60, R = 255, which read back as the QRgb 0xFF3C3C.
        EXPECT_EQ(shot.pixel(At(d, 163, 240)) & 0xFFFFFF, 0xFF3C3Cu);
    }
}

TEST(AcquisitionDisplay, HoverOverAMarkerPointShowsItsLabel)
{
    AcquisitionWindow w;
    testing::TempFolder folder;
    w.StartCamera();
    WriteMarkers(folder.path() / "m.mcf");
    w.acquisition->Configure()->LoadMarkers(QString::fromStdString((folder.path() / "m.mcf").string()));
    VideoDisplay& d = w.display();
    // (322, 438) lies within a few pixels of the middle line's lower end at (320, 440), and the
    // label names that point.
    QTest::mouseMove(&d, At(d, 322, 438));
    const TextOverlay& label = w.scanner.overlay.HoverLabel;
    EXPECT_TRUE(label.Enabled);
    EXPECT_EQ(label.Text, "Marker Middle 2B");
    // (250, 250) is far from every marker end, so the label is turned off.
    QTest::mouseMove(&d, At(d, 250, 250));
    EXPECT_FALSE(label.Enabled);
}

TEST(AcquisitionDisplay, HistogramShowsAtFullSizeAndIsRefusedBelowIt)
{
    struct Case {
        VideoSize size;
        bool enabled;
    };
    for (const Case c : {Case{{640, 480}, true}, Case{{320, 240}, false}}) {
        SCOPED_TRACE(c.size.width);
        AcquisitionWindow w;
        // The size and the only offered size are set before the camera starts, so the camera runs
        // at this size.
        w.source->size = c.size;
        w.source->sizes = {c.size};
        w.StartCamera();
        QCheckBox* box = w.acquisition->Camera()->HistogramBox();
        // The box is enabled only at 640 x 480. At 320 x 240 it is disabled, so there is nothing
        // more to check.
        EXPECT_EQ(box->isEnabled(), c.enabled);
        if (!c.enabled)
            continue;
        box->click();
        // The overlay is filled while a frame is analysed, so a frame is delivered after each
        // click.
        w.source->Deliver(1);
        const HistogramOverlay& h = w.acquisition->workflow().histogram.overlay;
        EXPECT_TRUE(h.image.enabled);
        EXPECT_TRUE(h.labels[0].enabled);
        EXPECT_EQ(h.labels[1].text, "255");
        box->click();
        w.source->Deliver(2);
        // After unticking, the next analysed frame takes the histogram picture away.
        EXPECT_FALSE(h.image.enabled);
    }
}

TEST(AcquisitionPages, ResetAnsweredNoOrCancelLeavesTheSessionAlone)
{
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        AcquisitionWindow w;
        testing::TempFolder folder;
        w.StartCamera();
        WriteMarkers(folder.path() / "m.mcf");
        w.acquisition->Configure()->LoadMarkers(QString::fromStdString((folder.path() / "m.mcf").string()));
        ScanSessionPage* scan = w.acquisition->Scan();
        QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
        QTest::mouseClick(scan->GrabTextureButton(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(scan->StartButton(), Qt::LeftButton);
        ASSERT_EQ(Text(scan->StartButton()), "Pause Scan");

        // Queued for the recording reporter to return as the answer to the Reset question.
        w.reporter.answers.push_back(answer);
        QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
        EXPECT_EQ(w.reporter.messages.back().text, "Proceed with Reset?");
        // After No or Cancel the scan is still running and has not been paused.
        EXPECT_EQ(Text(scan->StartButton()), "Pause Scan");
        EXPECT_FALSE(w.scanner.acquire.ScanPaused);
        EXPECT_TRUE(scan->FinishButton()->isEnabled());
    }
}

TEST(AcquisitionPages, FileScanFromPosition40Of100StepsEveryFrameAndEndsByItself)
{
    AcquisitionWindow w;
    testing::TempFolder folder;
    // The fake file has 100 frames. CaptureFrameAt refuses frame 100 and any frame beyond it.
    w.source->frameCount = 100;
    w.source->fileSize = {640, 480};
    w.acquisition->Player()->OpenFile(QString::fromStdString((folder.path() / "sweep.avi").string()));
    ASSERT_TRUE(w.scanner.acquire.PlayerActive);
    // The position slider's maximum equals the file's frame count.
    EXPECT_EQ(w.acquisition->Player()->Position()->maximum(), 100);

    WriteMarkers(folder.path() / "m.mcf");
    w.acquisition->Configure()->LoadMarkers(QString::fromStdString((folder.path() / "m.mcf").string()));
    ScanSessionPage* scan = w.acquisition->Scan();
    QTest::mouseClick(scan->ResetButton(), Qt::LeftButton);
    QTest::mouseClick(scan->GrabTextureButton(), Qt::LeftButton, {}, QPoint(5, 5));
    // The playing file delivers the texture frames.
    for (int n = 0; n <= kTextureGrabFrames; ++n)
        w.source->Deliver(n);
    ASSERT_FALSE(w.scanner.acquire.TextureGrabPending);

    // The sweep is to begin at frame 40 of 100.
    w.acquisition->Player()->Position()->setValue(40);
    const std::string out = (folder.path() / "sweep.osc").string();
    w.acquisition->SetSavePath(out);
    const int64_t analysedBefore = w.acquisition->FramesAnalysed();
    // A frame the playing file still had on its way when Start paused it: not part of the sweep.
    std::thread([&] { w.source->Hand(45); }).join();
    QTest::mouseClick(scan->StartButton(), Qt::LeftButton);
    // The processed count begins at the slider position, 40, and does not start from zero.
    EXPECT_EQ(w.scanner.acquire.ProcessedFrameCount, 40);
    EXPECT_TRUE(w.acquisition->workflow().session.page.FrameStepping);

    // Runs the event loop for up to 10 seconds until the session finishes without any further
    // click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.scanner.acquire.ScanSessionActive; }, 10000));
    std::vector<int64_t> expected;
    // The expected frames are 40 through 99, each captured once and in order: 60 frames, which
    // matches the analysed count below.
    for (int64_t n = 40; n < 100; ++n)
        expected.push_back(n);
    EXPECT_EQ(w.source->captured, expected);
    EXPECT_EQ(w.acquisition->FramesAnalysed() - analysedBefore, 60);
    EXPECT_EQ(w.acquisition->StrayFrames(), 1);
    // The file player is closed when the session ends.
    EXPECT_FALSE(w.scanner.acquire.PlayerActive);
    EXPECT_EQ(w.reporter.LastStatus(StatusField::AppStatus), "Scan Session Finalized");
    EXPECT_TRUE(w.acquisition->Saved()) << w.acquisition->LastSaveError();
    EXPECT_TRUE(std::filesystem::exists(out));
    // Only the button's own handler disables the three buttons; the session's finish does not.
    EXPECT_EQ(Text(scan->StartButton()), "Start Scan");
    EXPECT_FALSE(w.acquisition->workflow().session.page.FrameStepping);
}

TEST(AcquisitionDisplay, DoubleClickSwitchesPanelsAndThePictureInPictureDrags)
{
    AcquisitionWindow w;
    w.StartCamera();
    w.panel.SetPipHidden(false);
    VideoDisplay& d = w.display();
    ASSERT_EQ(w.panel.LargeView(), &d);
    // A double click on the large view switches the arrangement to 1. The display then becomes the
    // picture in picture.
    QTest::mouseDClick(&d, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(w.panel.Arrangement(), 1);
    EXPECT_EQ(w.scanner.video.ViewArrangement, 1);
    ASSERT_EQ(w.panel.SmallView(), &d);

    // Dragged by 64 x 48 pixels of a 642 x 482 panel.
    const double left = w.panel.PipLeft();
    const double top = w.panel.PipTop();
    QTest::mousePress(&d, Qt::LeftButton, {}, QPoint(10, 10));
    // Built by hand so the move carries the held left button. (10, 10) to (74, 58) is a drag of 64
    // x 48 pixels.
    QMouseEvent move(QEvent::MouseMove, QPointF(74, 58), d.mapToGlobal(QPointF(74, 58)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&d, &move);
    QTest::mouseRelease(&d, Qt::LeftButton, {}, QPoint(74, 58));
    // The picture in picture position is kept as fractions of the panel: 64 / 642 across and 48 /
    // 482 down.
    EXPECT_NEAR(w.panel.PipLeft() - left, 64.0 / 642, 1e-9);
    EXPECT_NEAR(w.panel.PipTop() - top, 48.0 / 482, 1e-9);
    // No picking and no area work in the small panel.
    EXPECT_FALSE(w.scanner.markerPage.FirstPointSelected);
}

TEST(AcquisitionDisplay, FullScreenVideoReturnsToItsPanelOnEscape)
{
    AcquisitionWindow w;
    w.StartCamera();
    VideoDisplay& d = w.display();
    d.EnterFullScreen();
    EXPECT_TRUE(d.isWindow());
    // Escape leaves full screen and puts the display back in the panel.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.FullScreen());
    EXPECT_EQ(d.parentWidget(), &w.panel);
    // Back in its panel, the display sits one pixel inside the 642 x 482 panel, at 640 x 480.
    EXPECT_EQ(d.geometry(), QRect(1, 1, 640, 480));
}

TEST(AcquisitionPages, ArrivingAndLostDevicesAreToldAndListedAgain)
{
    AcquisitionWindow w;
    // The fake's list is changed before the event is sent, so the page lists the devices again
    // from the new list and counts 3.
    w.source->devices = {"USB Camera", "Second Camera", kSyntheticCameraName};
    w.source->listener->OnDeviceEvent(DeviceEventKind::Arrival, "Second Camera");
    EXPECT_EQ(w.reporter.MessageTexts().back(), "Second Camera Found");
    EXPECT_EQ(w.acquisition->Camera()->Devices()->count(), 3);
    w.source->devices = {"USB Camera", kSyntheticCameraName};
    // After the removal, the list is read again and is back to 2 entries.
    w.source->listener->OnDeviceEvent(DeviceEventKind::Removal, "Second Camera");
    EXPECT_EQ(w.reporter.MessageTexts().back(), "Second Camera Lost");
    EXPECT_EQ(w.acquisition->Camera()->Devices()->count(), 2);
}

TEST(AcquisitionPages, ZEditsTakeOnlyNumbers)
{
    AcquisitionWindow w;
    QLineEdit* edit = w.acquisition->Configure()->ZEdit(3);
    edit->setText("");
    // setText does not emit textEdited, so the emptied text is passed on to the session by hand.
    emit edit->textEdited("");
    // Of "-1.5.2a-" the edit keeps "-1.52": the leading minus, 1, the first dot, 5 and 2. It
    // rejects the second dot, the letter and the minus that is not at the start.
    QTest::keyClicks(edit, "-1.5.2a-");
    EXPECT_EQ(edit->text().toStdString(), "-1.52");
    // The session keeps the same filtered text as the edit shows.
    EXPECT_EQ(w.scanner.markers.ZEditTexts[3], "-1.52");
}

} // namespace
} // namespace orvan
