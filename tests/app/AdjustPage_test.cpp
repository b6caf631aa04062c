// The Adjust page driven through its controls on an opened scan: Patch then Unpatch, Smooth
// then Undo, Clip front then Undo, each triangle count checked against orvan-cli's build of
// the same file with the same settings; Soften and its history; the Texture tab's files.

#include "app/pages/AdjustPage.h"

#include <functional>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "core/BmpImage.h"
#include "session/SurfaceCommands.h"
#include "tests/app/ModelPagesFixture.h"

namespace orvan {
namespace {

using testing::Choose;
using testing::OpenedScan;

// The triangle count orvan-cli's "build" prints for the file with the given options.
int CliTriangles(const std::string& path, const QStringList& options)
{
#ifdef ORVAN_CLI
    QProcess cli;
    cli.start(ORVAN_CLI, QStringList{"build", QString::fromStdString(path)} + options);
    EXPECT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(cli.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(out.endsWith(" triangles")) << out.toStdString();
    return out.section(' ', 0, 0).toInt();
#else
    // Without the program: the session call it makes.
    Scanner s;
    SilentReporter quiet;
    std::string error;
    EXPECT_TRUE(LoadScanOrModel(path, s, quiet, error)) << error;
    SurfaceBuildOptions o;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        const QString& value = options[i + 1];
        if (options[i] == "--patch")
            o.patchLimit = value.toInt();
        else if (options[i] == "--smooth" && value == "vl")
            o.smooth = FilterBoxes{.VertLow = true};
        else if (options[i] == "--clip" && value.startsWith("front="))
            o.clip.push_back({ClipSide::Front, value.section('=', 1).toInt()});
    }
    return BuildSurfaceWithOptions(s, quiet, o);
#endif
}

struct AdjustFixture : OpenedScan {
    AdjustPage page{context};

    // The surface as "Surface" on the Format page builds it; without it, the scan as opened.
    explicit AdjustFixture(bool build = true)
    {
        if (build)
            BuildSurface(scanner, reporter, Winding::Standard);
        page.Refresh();
    }
    int Triangles() const { return CountSurfaceTriangles(scanner.scan.surface); }
    void Apply() { QTest::mouseClick(page.ApplyButton(), Qt::LeftButton); }
    void Undo() { QTest::mouseClick(page.UndoButton(), Qt::LeftButton); }
    void Tab(AdjustTab tab) { page.Tabs()->setCurrentIndex(static_cast<int>(tab)); }
};

TEST(AdjustPage, PatchThenUnpatchMatchTheCommandLineBuild)
{
    AdjustFixture f;
    const int measured = f.Triangles();
    ASSERT_EQ(measured, CliTriangles(f.path, {}));
    EXPECT_TRUE(f.page.ApplyButton()->isEnabled());
    EXPECT_FALSE(f.page.UndoButton()->isEnabled());

    QTest::mouseClick(f.page.AutoPatchBox(), Qt::LeftButton);
    f.page.PatchDistanceSlider()->setValue(20);
    EXPECT_EQ(f.page.PatchDistanceLabel()->text(), "Patch Distance Limit 20");
    EXPECT_EQ(f.page.PatchDistanceSlider()->maximum(), 120); // the frame width
    f.Apply();
    const int patched = f.Triangles();
    EXPECT_GT(patched, measured);
    EXPECT_EQ(patched, CliTriangles(f.path, {"--patch", "20"}));
    // Mend: "Undo" was greyed after a patch; it takes the patch away again.
    ASSERT_TRUE(f.page.UndoButton()->isEnabled());
    f.Undo();
    EXPECT_EQ(f.Triangles(), measured);
    EXPECT_FALSE(f.page.UndoButton()->isEnabled());

    f.Apply();
    EXPECT_EQ(f.Triangles(), patched);
    QTest::mouseClick(f.page.AutoPatchBox(), Qt::LeftButton);
    f.Apply();
    EXPECT_EQ(f.Triangles(), measured);
}

TEST(AdjustPage, ButtonsFollowWhatTheSessionSetsElsewhere)
{
    AdjustFixture f;
    f.scanner.video.controls.ApplyEnabled = false; // as before a video source or file
    QTest::qWait(250);
    EXPECT_FALSE(f.page.ApplyButton()->isEnabled());
    f.scanner.video.controls.ApplyEnabled = true;
    f.scanner.surfaceEdit.UndoEnabled = true;
    QTest::qWait(250);
    EXPECT_TRUE(f.page.ApplyButton()->isEnabled());
    EXPECT_TRUE(f.page.UndoButton()->isEnabled());

    // Switching tabs turns "Undo" off; the Texture tab hides it.
    f.Tab(AdjustTab::Smooth);
    EXPECT_FALSE(f.page.UndoButton()->isEnabled());
    f.Tab(AdjustTab::Texture);
    EXPECT_TRUE(f.page.UndoButton()->isHidden());
    f.Tab(AdjustTab::Edit);
    EXPECT_FALSE(f.page.UndoButton()->isHidden());
}

// A screen reader's "Toggle" flips a check box without a click: the session must still hear it,
// and the page drawing the session's state again must not flip it back.
TEST(AdjustPage, ScreenReaderToggleReachesTheSession)
{
    AdjustFixture f;
    const ModelPagesState& pages = f.scanner.modelPages;
    const struct {
        const char* name;
        QCheckBox* box;
        std::function<bool()> state;
    } cases[] = {
        {"Auto Patch", f.page.AutoPatchBox(), [&] { return f.scanner.surfaceEdit.AutoPatch; }},
        {"Show Volume Box", f.page.VolumeBox(), [&] { return pages.ShowVolumeBox; }},
        {"Flip Vert.", f.page.FlipVertBox(), [&] { return pages.texture.FlipVert; }},
        {"Flip Horz.", f.page.FlipHorzBox(), [&] { return pages.texture.FlipHorz; }},
        {"Modulate", f.page.ModulateBox(), [&] { return pages.texture.Modulate; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.box);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(a->actionInterface(), nullptr);
        ASSERT_TRUE(a->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        const bool before = c.state();
        ASSERT_TRUE(c.box->isEnabled());
        a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(c.state(), !before);
        f.page.Refresh();
        EXPECT_EQ(c.box->isChecked(), !before);
        EXPECT_EQ(c.state(), !before);
    }
}

TEST(AdjustPage, SmoothThenUndoMatchTheCommandLineBuild)
{
    AdjustFixture f;
    const int measured = f.Triangles();
    f.Tab(AdjustTab::Smooth);

    // No box: "Nothing Selected", nothing rebuilt.
    f.Apply();
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppMessage), "Nothing Selected");

    QTest::mouseClick(f.page.SmoothBoxes().vertLow, Qt::LeftButton);
    const double before = testing::Z(f.scanner.scan, 60, 40);
    f.Apply();
    EXPECT_TRUE(f.page.UndoButton()->isEnabled());
    EXPECT_NE(testing::Z(f.scanner.scan, 60, 40), before);
    EXPECT_EQ(f.Triangles(), CliTriangles(f.path, {"--smooth", "vl"}));

    f.Undo();
    EXPECT_FALSE(f.page.UndoButton()->isEnabled());
    EXPECT_DOUBLE_EQ(testing::Z(f.scanner.scan, 60, 40), before);
    EXPECT_EQ(f.Triangles(), measured);
}

TEST(AdjustPage, ClipFrontThenUndoMatchTheCommandLineBuild)
{
    // Clipped right after opening, with "Surface" chosen: the clip comes before any build, as
    // orvan-cli's --clip does.
    AdjustFixture f(false);
    f.scanner.view.RenderMode = kRenderModeSurface;
    f.Tab(AdjustTab::Edit);
    EXPECT_EQ(f.page.SideList()->currentText(), "Top");

    Choose(f.page.SideList(), static_cast<int>(ClipSide::Front));
    EXPECT_EQ(f.page.ClipSlider()->minimum(), -120);
    EXPECT_EQ(f.page.ClipSlider()->maximum(), 120);
    EXPECT_EQ(f.page.ClipSlider()->value(), 120);
    f.page.ClipSlider()->setValue(15);
    EXPECT_EQ(f.page.ClipLabel()->text(), "Clip 15");
    EXPECT_EQ(f.scanner.surfaceEdit.Clip.ZMax, 15);
    EXPECT_TRUE(f.scanner.view.ViewDirty);

    f.Apply();
    const int clipped = f.Triangles();
    EXPECT_EQ(clipped, CliTriangles(f.path, {"--clip", "front=15"}));
    EXPECT_TRUE(f.page.UndoButton()->isEnabled());

    f.Undo();
    const int whole = CliTriangles(f.path, {});
    EXPECT_LT(clipped, whole);
    EXPECT_EQ(f.Triangles(), whole);
}

TEST(AdjustPage, SoftenCountsItsPassesAndUndoesTheNormals)
{
    AdjustFixture f;
    f.Tab(AdjustTab::Soften);
    const Surface& surface = f.scanner.scan.surface;
    const TVector3d before = surface.Normal(100);
    f.Apply();
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppMessage), "Nothing Selected");

    QTest::mouseClick(f.page.SoftenBoxes().horzHigh, Qt::LeftButton);
    QTest::mouseClick(f.page.SoftenBoxes().vertLow, Qt::LeftButton);
    const uint64_t surfaceRevision = f.scanner.revisions.surface;
    f.Apply();
    EXPECT_EQ(f.page.SoftenHistoryLabel()->text(), "Soften History 1");
    EXPECT_GT(f.scanner.revisions.surface, surfaceRevision);
    EXPECT_EQ(f.scanner.soften.Count, 1);
    const TVector3d softened = surface.Normal(100);
    const bool changed = softened.X != before.X || softened.Y != before.Y || softened.Z != before.Z;
    EXPECT_TRUE(changed);

    f.Undo();
    EXPECT_NEAR(surface.Normal(100).X, before.X, 1e-12);
    EXPECT_NEAR(surface.Normal(100).Z, before.Z, 1e-12);
    EXPECT_EQ(f.page.SoftenHistoryLabel()->text(), "Soften History 1"); // the count is not lowered
}

TEST(AdjustPage, TextureTabLoadsFlipsAndSavesTheTexture)
{
    AdjustFixture f;
    testing::ScriptedModelDialogs dialogs;
    f.page.SetDialogs(&dialogs);
    f.Tab(AdjustTab::Texture);
    EXPECT_TRUE(f.page.UndoButton()->isHidden());
    EXPECT_TRUE(f.page.ModulateBox()->isChecked()); // the file's texture mode

    Image picture(120, 96, 0, 0, 200); // red
    picture.Pixel(0, 0)[0] = 255;      // blue in the top left corner
    const std::string texturePath = f.folder.File("paint.bmp");
    ASSERT_TRUE(WriteBmp24(texturePath, picture));
    dialogs.answers.push_back(texturePath);
    QTest::mouseClick(f.page.LoadTextureButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.titles.back(), "Load Texture");
    const std::vector<uint8_t>& model = f.scanner.modelPages.texture.Image(TextureSlot::Model);
    EXPECT_EQ(model[0], 200);
    EXPECT_EQ(model[2], 255);

    // A flip waits for "Apply".
    QTest::mouseClick(f.page.FlipHorzBox(), Qt::LeftButton);
    EXPECT_EQ(model[2], 255);
    f.Apply();
    EXPECT_EQ(model[2], 0);
    EXPECT_EQ(model[119 * 3 + 2], 255);

    // The position slider moves the up-down offset and shows it.
    f.page.PositionSlider()->setValue(-7);
    EXPECT_EQ(f.page.PositionLabel()->text(), "Position -7");
    EXPECT_EQ(f.scanner.file.TextureOffsetY, -7);
    Choose(f.page.AxisList(), static_cast<int>(TextureAxis::Reset));
    EXPECT_EQ(f.scanner.file.TextureOffsetY, 0);
    EXPECT_EQ(f.page.PositionSlider()->value(), 0);

    const std::string saved = f.folder.File("saved.bmp");
    dialogs.answers.push_back(saved);
    QTest::mouseClick(f.page.SaveTextureButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.titles.back(), "Save Texture");
    EXPECT_EQ(ReadBmpFile(saved).image.Pixel(0, 0)[0], 255);
    EXPECT_EQ(f.reporter.LastStatus(StatusField::AppStatus), "Saved BMP Texture File to: " + saved);
}

} // namespace
} // namespace orvan
