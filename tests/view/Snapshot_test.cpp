// The window's snapshot command: a scan file drawn as points or surface (or not at all) and saved as
// a bitmap of the frame's size; a clear failure for a bad file or option.

#include <QImage>

#include <set>

#include "ViewFixture.h"
#include "app/automation/Snapshot.h"
#include "session/ScanFileCommands.h"
#include "support/TempFolder.h"

namespace orvan::test {
namespace {

std::optional<int> Snapshot(std::vector<std::string> args)
{
    args.insert(args.begin(), "orvan");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return RunSnapshotCommand(static_cast<int>(argv.size()), argv.data());
}

int ColourCount(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scanner dome;
        FillDome(dome);
        orvan::testing::RecordingReporter reporter;
        std::string error;
        scan = folder.File("dome.osc");
        ASSERT_TRUE(SaveScanOrModel(scan, dome, reporter, error)) << error;
    }
    orvan::testing::TempFolder folder;
    std::string scan;
};

TEST_F(SnapshotTest, WithoutTheOptionNothingRuns)
{
    EXPECT_FALSE(Snapshot({scan}).has_value());
}

TEST_F(SnapshotTest, PointsSurfaceAndDepthImage)
{
    for (const char* render : {"points", "surface", "none"}) {
        const std::string out = folder.File(std::string(render) + ".bmp");
        ASSERT_EQ(Snapshot({scan, "--render", render, "--output", "texture", "--snapshot", out}), 0)
            << render;
        const QImage picture(QString::fromStdString(out));
        ASSERT_FALSE(picture.isNull()) << render;
        EXPECT_EQ(picture.size(), QSize(80, 64)) << render;
        // "No Rendering" draws nothing: the depth image stands there, empty until a depth map
        // was made.
        if (std::string(render) == "none")
            EXPECT_EQ(ColourCount(picture), 1);
        else
            EXPECT_GT(ColourCount(picture), 20) << render; // the dome, not a blank view
    }
}

TEST_F(SnapshotTest, FailuresExitWithOne)
{
    const std::string out = folder.File("x.bmp");
    EXPECT_EQ(Snapshot({folder.File("missing.osc"), "--render", "points", "--snapshot", out}), 1);
    EXPECT_EQ(Snapshot({scan, "--render", "wire", "--snapshot", out}), 1);
    EXPECT_EQ(Snapshot({scan, "--render", "points", "--output", "gold", "--snapshot", out}), 1);
    EXPECT_EQ(Snapshot({scan, "--snapshot", out}), 1);
    EXPECT_EQ(Snapshot({scan, "--render", "points", "--snapshot"}), 1);
    EXPECT_EQ(Snapshot({scan, "--render", "points", "--snapshot", folder.File("no/such/folder/x.bmp")}), 1);
}

} // namespace
} // namespace orvan::test
