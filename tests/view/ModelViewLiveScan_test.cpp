// The 3D view during a running scan: its points follow the growing grid, a few times a second.

#include "session/RenderCommands.h"
#include "view/ViewFixture.h"

namespace orvan::test {
namespace {

TEST_F(ViewTest, PointsOfARunningScanGrowAtTheirOwnPace)
{
    FillDome(scanner);
    scanner.view.RenderMode = kRenderModePoints;
    scanner.acquire.ScanSessionActive = true;
    scanner.acquire.ScanPaused = false;
    MakeView();
    view->Tick();
    view->DrawNow();
    const int32_t first = view->PointCount();
    ASSERT_GT(first, 0);

    // A frame adds a row of points: the next tick right after it keeps the points it has.
    ScanGrid& g = scanner.scan.grid;
    for (int32_t x = 0; x < 80; ++x) {
        const size_t i = g.Index(x, 1);
        g.X[i] = x;
        g.Y[i] = 1;
        g.Z[i] = 5.0;
    }
    ++scanner.revisions.grid;
    view->Tick();
    view->DrawNow();
    EXPECT_EQ(view->PointCount(), first);

    // Once the interval is over, they grow.
    QTest::qWait(static_cast<int>(kLivePointsInterval.count()) + 50);
    view->Tick();
    view->DrawNow();
    EXPECT_GT(view->PointCount(), first);
}

} // namespace
} // namespace orvan::test
