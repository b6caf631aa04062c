#pragma once
// A small scene for the 3D view: an 80 x 64 frame holding a dome of points with a checker texture
// and a laser line, its surface, and a 320 x 256 view of it whose timer is stopped so that each
// picture is drawn exactly when the test asks.

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "session/SurfaceCommands.h"
#include "session/TextureCommands.h"
#include "support/RecordingReporter.h"
#include "view/ModelView.h"

namespace orvan::test {

inline constexpr int kViewWidth = 320;
inline constexpr int kViewHeight = 256;

// Fills scanner with the dome scan as if a file had been opened.
inline void FillDome(Scanner& scanner)
{
    ScanData& scan = scanner.scan;
    ASSERT_TRUE(StartEmptyScan(scan, 80, 64));
    ScanGrid& g = scan.grid;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 80; ++x) {
            const double dx = (x - 40) / 40.0;
            const double dy = (y - 32) / 32.0;
            const double r2 = dx * dx + dy * dy;
            if (r2 > 1.0)
                continue;
            const size_t i = g.Index(x, y);
            g.X[i] = x;
            g.Y[i] = y;
            g.Z[i] = 30.0 * std::sqrt(1.0 - r2);
            g.Samples[i] = 1;
            g.HasData[i] = 1;
            const bool light = ((x / 8) + (y / 8)) % 2 == 0;
            g.TexR[i] = light ? 230 : 40;
            g.TexG[i] = light ? 200 : 60;
            g.TexB[i] = light ? 60 : 200;
            g.FrameR[i] = static_cast<uint8_t>(x * 3);
            g.FrameG[i] = x == 50 ? 255 : static_cast<uint8_t>(y * 3);
            g.FrameB[i] = 90;
            if (x == 50)
                g.FrameR[i] = g.FrameB[i] = 0;
        }
    scanner.file.ModelFileLoaded = true;
    scanner.acquire.GridReady = true;
    scanner.surfaceEdit.Clip = ResetClipLimits(80, 64);
    scanner.modelView.IntroActive = false;
    ++scanner.revisions.grid;
}

class ViewTest : public ::testing::Test {
protected:
    void MakeView()
    {
        view = std::make_unique<ModelView>(scanner, reporter);
        view->SetTimerRunning(false);
        view->resize(kViewWidth, kViewHeight);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void MakeDomeView()
    {
        FillDome(scanner);
        BuildSurface(scanner, reporter, Winding::Standard);
        ModelTextureFromGridColours(scanner);
        MakeView();
    }
    // Turns the model by a drag from the centre of the trackball.
    void Turn(int32_t dx, int32_t dy)
    {
        ViewNavigation& nav = scanner.modelView.navigation;
        ArcballMove(nav, nav.ArcballRadius, nav.ArcballRadius);
        ArcballBeginDrag(nav);
        ArcballMove(nav, nav.ArcballRadius + dx, nav.ArcballRadius + dy);
        ArcballEndDrag(nav);
    }
    QImage Picture() { return view->grabFramebuffer().convertToFormat(QImage::Format_RGB888); }

    Scanner scanner;
    orvan::testing::RecordingReporter reporter;
    std::unique_ptr<ModelView> view;
};

// Compares a picture with tests/view/baselines/NAME.png: a pixel differs when a channel is off by
// more than 24; at most 1 % of the pixels may differ (renderers round edges differently).
// ORVAN_UPDATE_BASELINES=1 stores the picture as the new baseline.
inline void ExpectMatchesBaseline(const QImage& picture, const std::string& name)
{
    const QString path =
        QString::fromStdString(std::string(ORVAN_SOURCE_DIR) + "/tests/view/baselines/" + name + ".png");
    const char* update = std::getenv("ORVAN_UPDATE_BASELINES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(picture.save(path, "PNG"));
        return;
    }
    const QImage baseline = QImage(path).convertToFormat(QImage::Format_RGB888);
    ASSERT_FALSE(baseline.isNull()) << "no baseline " << path.toStdString()
                                    << " (ORVAN_UPDATE_BASELINES=1 makes it)";
    ASSERT_EQ(picture.size(), baseline.size());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const uchar* a = picture.constScanLine(y);
        const uchar* b = baseline.constScanLine(y);
        for (int x = 0; x < picture.width(); ++x)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[x * 3 + c] - b[x * 3 + c]) > 24) {
                    ++differing;
                    break;
                }
    }
    const int allowed = picture.width() * picture.height() / 100;
    EXPECT_LE(differing, allowed) << name << ": " << differing << " pixels differ from the baseline";
    if (differing > allowed)
        picture.save(QDir::tempPath() + "/" + QString::fromStdString(name) + "_actual.png", "PNG");
}

} // namespace orvan::test
