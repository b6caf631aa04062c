/*
 * Tests the command-line surface options. It parses --patch, --smooth and --clip into
 * SurfaceOptions, rejects bad values with a UsageError that names the reason, applies the parsed
 * options to a build through BuildSurfaceWithOptions, and runs the build command end to end on
 * saved scan and model files. Parse sends a plain argument list through Options with the surface
 * value options, so each test can start from strings. The BuildCommand fixture gives each test its
 * own temporary folder and deletes it afterwards.
 */
#include "cli/SurfaceOptions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "session/ScanFileCommands.h"
#include "tests/support/RecordingReporter.h"
#include "tests/surface/SurfaceFixture.h"

namespace orvan::cli {
// The build command's entry point: it prints the triangle count on success and returns one of the
// kExit codes.
int RunBuild(const Args& args);
}

namespace orvan {
namespace {

using cli::Options;
using cli::ParseSurfaceOptions;
using cli::UsageError;

cli::SurfaceOptions Parse(const cli::Args& args)
{
    return ParseSurfaceOptions(Options(args, cli::kSurfaceValueOptions, {}));
}

TEST(SurfaceOptions, ParsesPatchSmoothAndClip)
{
    const auto none = Parse({});
    EXPECT_FALSE(none.patchLimit);
    EXPECT_FALSE(none.smooth);
    EXPECT_TRUE(none.clip.empty());

    // Both "--opt value" and "--opt=value" are read. Kernels are comma-separated codes, and clip
    // sides keep the order given, so entry 1 is front, with the negative value -5 accepted.
    const auto all = Parse({"--patch", "25", "--smooth=vl,hh,sub", "--clip", "top=10,front=-5,right=600"});
    EXPECT_EQ(all.patchLimit, 25);
    ASSERT_TRUE(all.smooth);
    EXPECT_TRUE(all.smooth->VertLow);
    EXPECT_FALSE(all.smooth->HorzLow);
    EXPECT_FALSE(all.smooth->VertHigh);
    EXPECT_TRUE(all.smooth->HorzHigh);
    EXPECT_TRUE(all.smooth->SubtractData);
    ASSERT_EQ(all.clip.size(), 3u);
    EXPECT_EQ(all.clip[1].first, ClipSide::Front);
    EXPECT_EQ(all.clip[1].second, -5);
}

// Rejects a negative patch limit, letters, trailing characters, an empty kernel list, unknown
// kernels and sides, a side without "=", a fraction and an eleven-digit value.
TEST(SurfaceOptions, RejectsBadValuesWithAReason)
{
    const struct {
        cli::Args args;
        const char* reason;
    } cases[] = {
        {{"--patch", "-1"}, "--patch needs"},
        {{"--patch", "ten"}, "--patch needs"},
        {{"--patch", "10x"}, "--patch needs"},
        {{"--smooth", "vl,xx"}, "unknown kernel 'xx'"},
        {{"--smooth", ""}, "--smooth needs"},
        {{"--clip", "up=3"}, "unknown side 'up'"},
        {{"--clip", "top"}, "top needs a whole number"},
        {{"--clip", "top=1.5"}, "top needs a whole number"},
        {{"--clip", "top=99999999999"}, "top needs a whole number"},
    };
    // Each case must throw UsageError with the reason in its text. An accepted value is reported
    // through c.args[1], the value after the option, and any other exception type escapes and
    // fails the test.
    for (const auto& c : cases) {
        try {
            Parse(c.args);
            ADD_FAILURE() << "accepted " << c.args[1];
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(SurfaceOptions, BuildClipsPatchesAndSmooths)
{
    Scanner s = testing::MakeScanner(100, 80);
    for (int32_t y = 10; y < 40; ++y)
        for (int32_t x = 10; x < 40; ++x)
            if (y != 25) // a gap row for Patch
                testing::SetPoint(s.scan, x, y, 5);
    testing::RecordingReporter r;
    // Without patching, rows 10..24 and 26..39 give 14 and 13 quad rows over 29 quad columns: (14
    // + 13) * 29 * 2 = 1566.
    EXPECT_EQ(BuildSurfaceWithOptions(s, r, Parse({})), (14 + 13) * 29 * 2); // the gap row stays
    // A patch limit of 3 fills the one-row gap and joins the block into 29 × 29 quads.
    EXPECT_EQ(BuildSurfaceWithOptions(s, r, Parse({"--patch", "3"})), 29 * 29 * 2);
    // The clip leaves 19 quads each way.
    EXPECT_EQ(BuildSurfaceWithOptions(s, r, Parse({"--patch", "3", "--clip", "left=19,bottom=30"})),
              19 * 19 * 2);
    // There is no --clip here, yet the count stays 19 * 19 * 2, so the clip from the previous
    // build still holds on this scanner. The smooth options also switch the active tab to Smooth.
    EXPECT_EQ(BuildSurfaceWithOptions(s, r, Parse({"--patch", "3", "--smooth", "vl,hl"})), 19 * 19 * 2);
    EXPECT_EQ(s.surfaceEdit.ActiveTab, AdjustTab::Smooth);
}

class BuildCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device seed;
        // A random number in the name keeps runs from sharing a folder.
        folder_ = std::filesystem::temp_directory_path() / ("orvan_build_" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(BuildCommand, PrintsTheTriangleCountAndExitsWithTheRightCodes)
{
    Scanner s = testing::MakeScanner(64, 48);
    for (int32_t y = 10; y < 20; ++y)
        for (int32_t x = 10; x < 20; ++x)
            testing::SetPoint(s.scan, x, y, 3);
    testing::RecordingReporter r;
    const std::string scan = (folder_ / "block.osc").string();
    // The 10 × 10 block is saved as a scan file that RunBuild then loads.
    ASSERT_TRUE(SaveScanFile(s, scan, r));

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunBuild({scan}), cli::kExitOk);
    // 162 = 9 * 9 * 2 for the whole block.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "162 triangles\n");
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(cli::RunBuild({scan, "--clip", "right=15"}), cli::kExitOk);
    // 72 = 4 * 9 * 2: the right clip cuts the block to 4 quad columns.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "72 triangles\n");

    const std::string model = (folder_ / "block.omd").string();
    ASSERT_TRUE(SaveModelFile(s, model, r));
    ::testing::internal::CaptureStdout();
    // A model file with a bottom clip gives the same 72. Patch and smooth leave the count of this
    // gap-free block unchanged.
    EXPECT_EQ(cli::RunBuild({model, "--clip", "bottom=15", "--patch", "5", "--smooth", "vl"}), cli::kExitOk);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "72 triangles\n");

    // Bad arguments and a .txt name give the usage code. A missing .osc file gives the failure
    // code instead, so the two missing files are told apart by their names alone.
    EXPECT_EQ(cli::RunBuild({}), cli::kExitUsage);
    EXPECT_EQ(cli::RunBuild({scan, "--smooth", "nope"}), cli::kExitUsage);
    EXPECT_EQ(cli::RunBuild({(folder_ / "scan.txt").string()}), cli::kExitUsage);
    EXPECT_EQ(cli::RunBuild({(folder_ / "missing.osc").string()}), cli::kExitFailure);
}

} // namespace
} // namespace orvan
