// The 3D view's input and repaint rules: drags turn and pan only the large view, the wheel and
// the page keys zoom, the tick draws only when something changed, the depth image replaces the
// drawing in "Depth Map".

#include <QLabel>
#include <QMenu>
#include <QOpenGLContext>
#include <QMouseEvent>
#include <QOpenGLFunctions>
#include <QSignalSpy>
#include <QWheelEvent>

#include "ViewFixture.h"

namespace orvan::test {
namespace {

TEST_F(ViewTest, LeftDragTurnsAndRightDragPans)
{
    MakeDomeView();
    const ViewNavigation& nav = scanner.modelView.navigation;
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(160, 128));
    EXPECT_TRUE(nav.ArcballDragging);
    QTest::mouseMove(view.get(), QPoint(200, 128));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(200, 128));
    EXPECT_FALSE(nav.ArcballDragging);
    EXPECT_NE(nav.ViewTransform, kIdentity4f);
    EXPECT_EQ(nav.LastRotation, nav.ViewTransform);

    const OrthoWindow before = nav.Ortho;
    QTest::mousePress(view.get(), Qt::RightButton, {}, QPoint(100, 100));
    QTest::mouseMove(view.get(), QPoint(110, 95));
    EXPECT_EQ(nav.Ortho.Left, before.Left - 10);
    EXPECT_EQ(nav.Ortho.Top, before.Top - 5);
    QTest::mouseRelease(view.get(), Qt::RightButton, {}, QPoint(110, 95));
    EXPECT_FALSE(nav.PanDragActive);
    EXPECT_EQ(nav.PanOriginX, 0);
    EXPECT_FALSE(view->ContextMenu()->isVisible()); // a drag opens no menu
    const bool statusShown = std::any_of(reporter.status.begin(), reporter.status.end(),
                                         [](const auto& s) { return s.second == "Drag to Pan Model "; });
    EXPECT_TRUE(statusShown);

    view->ResetView();
    EXPECT_EQ(nav.Ortho, FrameOrtho(80, 64));
    EXPECT_EQ(nav.ViewTransform, kIdentity4f);
}

TEST_F(ViewTest, WheelAndPageKeysZoom)
{
    MakeDomeView();
    const OrthoWindow& o = scanner.modelView.navigation.Ortho;
    const double right = o.Right;
    QWheelEvent up(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton, {},
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &up);
    EXPECT_DOUBLE_EQ(o.Right, right / 1.2);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    QTest::keyClick(view.get(), Qt::Key_PageDown);
    EXPECT_DOUBLE_EQ(o.Right, right * 1.2);
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_NEAR(o.Right, right, 1e-9);
}

TEST_F(ViewTest, CtrlDragMovesThePictureInPictureAndShiftClickTogglesIt)
{
    MakeDomeView();
    QSignalSpy moves(view.get(), &ModelView::PipMoveRequested);
    QSignalSpy toggles(view.get(), &ModelView::PipToggleRequested);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(20, 30));
    QMouseEvent move(QEvent::MouseMove, QPointF(45, 20), view->mapToGlobal(QPointF(45, 20)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(view.get(), &move);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(45, 20));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][0].toPoint(), QPoint(25, -10));
    EXPECT_EQ(toggles.count(), 0);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 30));
    EXPECT_EQ(toggles.count(), 1);
    EXPECT_EQ(moves.count(), 1);
}

TEST_F(ViewTest, SmallViewZoomsButDoesNotTurn)
{
    QWidget panel;
    panel.resize(1000, 800);
    FillDome(scanner);
    view = std::make_unique<ModelView>(scanner, reporter, &panel);
    view->SetTimerRunning(false);
    view->setGeometry(10, 10, 300, 240); // the picture-in-picture
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    EXPECT_FALSE(view->IsLargeView());
    QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view.get(), QPoint(150, 100));
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(150, 100));
    EXPECT_EQ(scanner.modelView.navigation.ViewTransform, kIdentity4f);
    const double right = scanner.modelView.navigation.Ortho.Right;
    QTest::keyClick(view.get(), Qt::Key_PageUp);
    EXPECT_LT(scanner.modelView.navigation.Ortho.Right, right);
    view.reset();
}

TEST_F(ViewTest, TickDrawsOnlyWhenDirtyUnlessEveryTickIsAsked)
{
    MakeDomeView();
    scanner.view.RenderMode = 2;
    scanner.view.ViewDirty = true;
    view->Tick();
    EXPECT_FALSE(scanner.view.ViewDirty); // drawing clears it
    scanner.display.MinimizeDrawRate = false;
    scanner.view.ViewDirty = true;
    view->Tick();
    EXPECT_TRUE(scanner.view.ViewDirty);
    // New data is drawn without being asked.
    scanner.display.MinimizeDrawRate = true;
    scanner.view.ViewDirty = false;
    ++scanner.revisions.surface;
    view->Tick();
    QApplication::processEvents();
    EXPECT_FALSE(scanner.view.ViewDirty);
}

TEST_F(ViewTest, IntroAnimatesEveryTick)
{
    MakeView();
    view->Tick();
    EXPECT_EQ(scanner.modelView.IntroHue, (std::array<int32_t, 3>{121, 1, 241}));
    EXPECT_DOUBLE_EQ(scanner.modelView.IntroSpin, 120.25);
    scanner.modelView.IntroHue = {359, 0, 0};
    scanner.modelView.IntroSpin = 359.75;
    view->Tick();
    EXPECT_EQ(scanner.modelView.IntroHue[0], 0);
    EXPECT_EQ(scanner.modelView.IntroSpin, 0.0);
}

TEST_F(ViewTest, DepthMapAndNoRenderingShowThePicture)
{
    MakeDomeView();
    scanner.view.RenderMode = 1;
    view->Tick();
    EXPECT_TRUE(view->DepthImage()->isVisible());
    const QImage depth = view->DepthImage()->pixmap().toImage();
    EXPECT_EQ(depth.size(), QSize(80, 64));
    EXPECT_EQ(QColor(depth.pixel(0, 0)), QColor(32, 32, 32));

    scanner.view.RenderMode = 4;
    view->Tick();
    EXPECT_TRUE(view->DepthImage()->isVisible());
    scanner.view.RenderMode = 2;
    view->Tick();
    EXPECT_FALSE(view->DepthImage()->isVisible());
}

TEST_F(ViewTest, GlErrorOfAPaintIsReportedOnceAfterIt)
{
    MakeDomeView();
    view->makeCurrent();
    view->context()->functions()->glEnable(0xFFFF); // not a capability: GL_INVALID_ENUM
    view->doneCurrent();
    view->DrawNow();
    EXPECT_TRUE(reporter.messages.empty()); // never a message box inside the paint
    QApplication::processEvents();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0].kind, MessageKind::Error);
    EXPECT_EQ(reporter.messages[0].text, "Paint Error\rinvalid enumerant");
    view->DrawNow(); // the next paint is clean again
    QApplication::processEvents();
    EXPECT_EQ(reporter.messages.size(), 1u);
}

} // namespace
} // namespace orvan::test
