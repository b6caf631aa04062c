// orvan-cli export as users run it: a scan file in, every format out, read back by assimp where
// it can, and the exit codes of bad input.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>

#include "session/Scanner.h"
#include "export/ExportFixtures.h"
#include "session/ScanFileCommands.h"
#include "session/SurfaceCommands.h"

namespace orvan::testing {
namespace {

struct CliRun {
    int status = -1;
    std::string output;
};

CliRun Cli(const std::string& arguments)
{
    CliRun run;
    std::FILE* pipe = popen((std::string(ORVAN_CLI) + " " + arguments + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class CliExportTest : public ::testing::Test {
protected:
    CliExportTest()
    {
        Scanner scanner;
        scanner.scan.FrameWidth = 64;
        scanner.scan.FrameHeight = 48;
        AllocateScanGrid(scanner.scan, 64 + GridMargin, 48 + GridMargin);
        FillSyntheticGrid(scanner.scan);
        RecordingReporter r;
        scan_ = dir_.File("dome.osc");
        EXPECT_TRUE(SaveScanFile(scanner, scan_, r)) << ::testing::PrintToString(r.MessageTexts());
        // The triangles the command should write: the surface built from the file as opened.
        Scanner opened;
        EXPECT_TRUE(LoadScanFile(opened, scan_, r));
        opened.file.ModelFileLoaded = true;
        BuildSurface(opened, r, Winding::Standard);
        triangles_ = CountSurfaceTriangles(opened.scan.surface);
    }

    TempFolder dir_;
    std::string scan_;
    int32_t triangles_ = 0;
};

TEST_F(CliExportTest, WritesEveryFormat)
{
    ASSERT_GT(triangles_, 1000);
    for (const char* name : {"d.obj", "d.stl", "d.dxf", "d.wrl", "d.xyz", "d.raw", "d.ply", "d.dae", "d.rib"}) {
        const CliRun run = Cli("export '" + scan_ + "' '" + dir_.File(name) + "'");
        EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_NE(run.output.find("wrote " + dir_.File(name)), std::string::npos) << run.output;
    }
    // The mesh formats hold the built surface's triangles.
    const std::regex faces(R"(\nFaces:\s+(\d+))");
    for (const char* name : {"d.obj", "d.stl", "d.ply", "d.dae"}) {
        std::FILE* pipe = popen(("assimp info '" + dir_.File(name) + "' 2>&1").c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        std::array<char, 4096> buf;
        for (size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
            out.append(buf.data(), n);
        ASSERT_EQ(pclose(pipe), 0) << "assimp-utils missing? " << out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(out, m, faces)) << out;
        EXPECT_EQ(std::stol(m[1]), triangles_) << name;
    }
}

TEST_F(CliExportTest, TexturedExportWritesThePictureBeside)
{
    const CliRun obj = Cli("export '" + scan_ + "' '" + dir_.File("t.obj") + "' --textured");
    ASSERT_EQ(obj.status, 0) << obj.output;
    EXPECT_TRUE(std::filesystem::exists(dir_.File("t.bmp")));
    EXPECT_TRUE(std::filesystem::exists(dir_.File("t.mtl")));
    EXPECT_NE(ReadAll(dir_.File("t.obj")).find("\r\nvt "), std::string::npos);

    const CliRun dae = Cli("export '" + scan_ + "' '" + dir_.File("t.dae") + "' --textured --texture '" +
                           dir_.File("t.bmp") + "'");
    ASSERT_EQ(dae.status, 0) << dae.output;
    EXPECT_TRUE(std::filesystem::exists(dir_.File("t.jpg")));
}

TEST_F(CliExportTest, XyzColoursOnRequest)
{
    ASSERT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("p.xyz") + "'").status, 0);
    ASSERT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("c.xyz") + "' --xyz-rgb").status, 0);
    const auto plain = SplitCrLf(ReadAll(dir_.File("p.xyz")));
    const auto coloured = SplitCrLf(ReadAll(dir_.File("c.xyz")));
    ASSERT_EQ(plain.size(), coloured.size());
    ASSERT_FALSE(plain.empty());
    EXPECT_TRUE(coloured[0].starts_with(plain[0] + " ")) << coloured[0];
}

TEST_F(CliExportTest, ModelFileRoundTripAndSurfaceOptions)
{
    const CliRun omd = Cli("export '" + scan_ + "' '" + dir_.File("d.omd") + "'");
    ASSERT_EQ(omd.status, 0) << omd.output;
    const CliRun back = Cli("export '" + dir_.File("d.omd") + "' '" + dir_.File("back.stl") + "'");
    ASSERT_EQ(back.status, 0) << back.output;
    EXPECT_NE(back.output.find("(" + std::to_string(triangles_) + " triangles)"), std::string::npos) << back.output;

    // The depth limits reset to the frame width (64 here): the front one must make room for the dome.
    const CliRun clipped = Cli("export '" + scan_ + "' '" + dir_.File("clip.stl") + "' --clip left=20,right=40,front=1000");
    ASSERT_EQ(clipped.status, 0) << clipped.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(clipped.output, m, std::regex(R"(\((\d+) triangles\))"))) << clipped.output;
    EXPECT_GT(std::stol(m[1]), 0);
    EXPECT_LT(std::stol(m[1]), triangles_);
    EXPECT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("p.stl") + "' --patch 5 --smooth vl,hl").status, 0);
    EXPECT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("p.stl") + "' --patch x").status, 2);
}

TEST_F(CliExportTest, BadInputExitCodes)
{
    EXPECT_EQ(Cli("export '" + dir_.File("missing.osc") + "' '" + dir_.File("m.obj") + "'").status, 1);
    EXPECT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("m.OBJ") + "'").status, 2);
    EXPECT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("m.txt") + "'").status, 2);
    EXPECT_EQ(Cli("export '" + scan_ + "'").status, 2);
    EXPECT_EQ(Cli("export '" + scan_ + "' '" + dir_.File("no/folder/m.stl") + "'").status, 1);
    const CliRun texture = Cli("export '" + scan_ + "' '" + dir_.File("m.obj") + "' --textured --texture '" +
                               dir_.File("none.bmp") + "'");
    EXPECT_EQ(texture.status, 1) << texture.output;
}

} // namespace
} // namespace orvan::testing
