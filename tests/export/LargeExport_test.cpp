// Whole files of a surface big enough to pass through the writers' buffer several times, with
// corners shared between neighbouring triangles (as a scan's are) and index numbers running
// past 99999: every line must be the text the plain number forms give.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "ExportFixtures.h"
#include "core/NumberText.h"
#include "export/ExportWriters.h"

namespace orvan::testing {
namespace {

// A grid of points, two triangles per cell, column by column; a few awkward numbers mixed in.
std::vector<Triangle> GridTriangles(int width, int height)
{
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Long texts among them: a vertex line can reach three numbers of 15 characters.
    const double awkward[] = {NoValue, 0.0,     -0.0, 1e-7, -2.5e9, 12345678.5, 0.30000000000000004,
                              -1.2345679e-300, -0.00012345678};
    auto point = [&](int x, int y) {
        if ((x * 31 + y * 17) % 97 == 0)
            return TVector3d{awkward[(x + y) % 9], -1.2345678e-7 * (y + 1), awkward[(x * y) % 9]};
        return TVector3d{x * 0.37 - 20.0, y - 0.125, SyntheticDepth(x, y, width, height)};
    };
    std::vector<Triangle> triangles;
    for (int x = 0; x + 1 < width; ++x) {
        for (int y = 0; y + 1 < height; ++y) {
            const TTexCoord t{x / double(width), 1.0 - y / double(height)};
            triangles.push_back({point(x, y), point(x + 1, y), point(x, y + 1), {unit(rng), unit(rng), unit(rng)},
                                 t, {t.U + 0.01, t.V}, {t.U, t.V - 0.01}});
            triangles.push_back({point(x + 1, y), point(x + 1, y + 1), point(x, y + 1),
                                 {unit(rng), unit(rng), -1.0}, t, t, t});
        }
    }
    return triangles;
}

std::string G(double v)
{
    return GeneralFloat8(v);
}

std::string Triple(double a, double b, double c)
{
    return G(a) + " " + G(b) + " " + G(c);
}

// The lines of text starting with one of the prefixes, in file order.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::vector<std::string>& prefixes)
{
    std::vector<std::string> kept;
    for (const std::string& line : SplitCrLf(text))
        for (const std::string& prefix : prefixes)
            if (line.compare(0, prefix.size(), prefix) == 0) {
                kept.push_back(line);
                break;
            }
    return kept;
}

// Reports the first differing line rather than two texts of megabytes.
void ExpectSameLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(actual[i], expected[i]) << "line " << i;
}

class LargeExport : public ::testing::Test {
protected:
    LargeExport() : triangles(GridTriangles(120, 180)), scan(ScanWithTriangles(triangles)) {}
    ExportJob Job(const std::string& name, bool textured = false)
    {
        ExportJob job;
        job.path = dir.File(name);
        job.textured = textured;
        job.scan = &scan;
        return job;
    }
    TempFolder dir;
    std::vector<Triangle> triangles;
    ScanData scan;
};

TEST_F(LargeExport, ObjLinesWithAndWithoutTexture)
{
    ASSERT_GT(3 * triangles.size(), 100000u);
    for (const bool textured : {false, true}) {
        SilentReporter r;
        WriteObjFile(Job(textured ? "t.obj" : "m.obj", textured), r);
        std::vector<std::string> expected;
        for (const Triangle& t : triangles)
            for (const TVector3d& v : {t.a, t.b, t.c})
                expected.push_back("v " + Triple(v.X, -v.Y, v.Z));
        if (textured)
            for (const Triangle& t : triangles)
                for (const TTexCoord& c : {t.ta, t.tb, t.tc})
                    expected.push_back("vt " + G(c.U) + " " + G(c.V));
        for (const Triangle& t : triangles)
            expected.push_back("vn " + Triple(-t.normal.X, -t.normal.Y, -t.normal.Z));
        for (size_t i = 0; i < triangles.size(); ++i) {
            std::string line = "f";
            for (size_t c = 3 * i + 1; c <= 3 * i + 3; ++c)
                line += " " + std::to_string(c) + (textured ? "/" + std::to_string(c) + "/" : "//") +
                        std::to_string(i + 1);
            expected.push_back(line);
        }
        ExpectSameLines(LinesStartingWith(ReadAll(Job(textured ? "t.obj" : "m.obj").path), {"v ", "vt ", "vn ", "f "}),
                        expected);
    }
}

TEST_F(LargeExport, StlAndPlyLines)
{
    SilentReporter r;
    WriteStlFile(Job("m.stl"), r);
    std::vector<std::string> stl{"solid OBJECT"};
    for (const Triangle& t : triangles) {
        stl.push_back("facet normal " + Triple(t.normal.X, t.normal.Y, t.normal.Z));
        stl.push_back("outer loop");
        for (const TVector3d& v : {t.c, t.b, t.a})
            stl.push_back("vertex " + Triple(v.X, v.Y, v.Z));
        stl.push_back("endloop");
        stl.push_back("endfacet");
    }
    stl.push_back("endsolid OBJECT");
    ExpectSameLines(SplitCrLf(ReadAll(Job("m.stl").path)), stl);

    // The usual colour and one whose text is longer than the usual short copy.
    const std::pair<SurfaceColour, std::string> colours[] = {{{1.0, 0.5, 0.0, 1.0}, " 255 128 0"},
                                                             {{-100.0, 2.0, 0.5, 1.0}, " -25500 510 128"}};
    for (const auto& [colour, colour_text] : colours) {
        ExportJob ply = Job("m.ply");
        ply.colour = colour;
        WritePlyFile(ply, r);
        std::vector<std::string> body;
        for (const Triangle& t : triangles)
            for (const TVector3d& v : {t.c, t.b, t.a})
                body.push_back(Triple(v.X, v.Y, -v.Z) + colour_text);
        for (size_t i = 0; i < triangles.size(); ++i)
            body.push_back("3 " + std::to_string(3 * i) + " " + std::to_string(3 * i + 1) + " " +
                           std::to_string(3 * i + 2));
        const std::vector<std::string> lines = SplitCrLf(ReadAll(ply.path));
        const auto header_end = std::find(lines.begin(), lines.end(), "end_header");
        ASSERT_NE(header_end, lines.end());
        ExpectSameLines(std::vector<std::string>(header_end + 1, lines.end()), body);
    }
}

} // namespace
} // namespace orvan::testing
