// Every format written from a scan-sized surface and read back by independent readers: assimp
// (OBJ, STL, RAW, PLY, DAE, DXF), the VRML tools (WRL), ezdxf (DXF), the COLLADA 1.4.1 schema and
// pycollada (DAE), and grammar checks of our own for XYZ and RIB. A missing reader fails the test:
// the setup script installs them all.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>

#include "export/ExportFixtures.h"
#include "core/NumberText.h"
#include "export/ExportDispatcher.h"
#include "export/ExportTexture.h"
#include "export/ExportWriters.h"

namespace orvan::testing {
namespace {

struct ToolRun {
    int status = -1;
    std::string output; // stdout and stderr together
};

ToolRun RunTool(const std::string& command)
{
    ToolRun run;
    std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        run.output.append(buf.data(), n);
    run.status = pclose(pipe);
    return run;
}

std::string Quote(const std::string& path)
{
    return "'" + path + "'";
}

void RequireTool(const std::string& probe, const std::string& package)
{
    const ToolRun run = RunTool(probe);
    ASSERT_EQ(run.status, 0) << "reader missing (install " << package << " with scripts/setup-debian.sh): "
                             << run.output;
}

// The number after "Faces:" in assimp's summary, or -1.
long AssimpFaces(const std::string& path, std::string* output = nullptr)
{
    const ToolRun run = RunTool("assimp info " + Quote(path));
    if (output != nullptr)
        *output = run.output;
    std::smatch m;
    static const std::regex faces(R"(\nFaces:\s+(\d+))");
    if (run.status != 0 || !std::regex_search(run.output, m, faces))
        return -1;
    return std::stol(m[1]);
}

class ReadersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        scan_ = new ScanData;
        scan_->FrameWidth = 48;
        scan_->FrameHeight = 36;
        AllocateScanGrid(*scan_, 48 + GridMargin, 36 + GridMargin);
        FillSyntheticGrid(*scan_);
        TriangulateSyntheticGrid(*scan_);
    }
    static void TearDownTestSuite()
    {
        delete scan_;
        scan_ = nullptr;
    }

    int32_t Count() const { return CountSurfaceTriangles(scan_->surface); }

    // Writes path through the dispatcher, textured where the rule allows.
    void Export(const std::string& path, bool textured = false)
    {
        ExportEnvironment env;
        env.modelTexture = texture_;
        env.ModelTexturePresent = textured;
        env.OutputMode = textured ? kOutputModeTexture : 1;
        RecordingReporter r;
        ASSERT_EQ(ExportScan(*scan_, path, env, r), ExportOutcome::Finished);
        ASSERT_TRUE(r.messages.empty()) << r.messages[0].text;
    }

    static ScanData* scan_;
    std::vector<uint8_t> texture_ = std::vector<uint8_t>(kModelTextureBytes, 90);
    TempFolder dir_;
};

ScanData* ReadersTest::scan_ = nullptr;

TEST_F(ReadersTest, AssimpReadsEveryMeshFormatWithOurFaceCount)
{
    RequireTool("assimp version", "assimp-utils");
    ASSERT_GT(Count(), 1900);
    for (const char* name : {"m.obj", "m.stl", "m.raw", "m.ply", "m.dae", "m.dxf"}) {
        const std::string path = dir_.File(name);
        Export(path);
        std::string output;
        EXPECT_EQ(AssimpFaces(path, &output), Count()) << name << "\n" << output.substr(0, 3000);
    }
}

TEST_F(ReadersTest, AssimpFindsTheMaterialAndTextureOfTexturedExports)
{
    RequireTool("assimp version", "assimp-utils");
    for (const char* name : {"tex.obj", "tex.dae"}) {
        const std::string path = dir_.File(name);
        Export(path, true);
        std::string output;
        EXPECT_EQ(AssimpFaces(path, &output), Count()) << name;
        const std::string picture = std::string(name) == "tex.obj" ? "tex.bmp" : "tex.jpg";
        EXPECT_NE(output.find(picture), std::string::npos) << name << "\n" << output;
    }
}

TEST_F(ReadersTest, VrmlToolsReadTheFileWithoutWarnings)
{
    RequireTool("tovrmlx3d --version", "view3dscene");
    for (const bool textured : {false, true}) {
        const std::string path = dir_.File(textured ? "tex.wrl" : "m.wrl");
        Export(path, textured);
        // Convert to X3D: warnings go to stderr, the scene to stdout.
        const std::string errors = dir_.File("tovrmlx3d.err");
        const ToolRun x3d = RunTool("tovrmlx3d --encoding xml " + Quote(path) + " 2>" + Quote(errors));
        ASSERT_EQ(x3d.status, 0) << x3d.output.substr(0, 2000);
        EXPECT_EQ(ReadAll(errors), "");
        const std::string key = "coordIndex=\"";
        const size_t start = x3d.output.find(key);
        ASSERT_NE(start, std::string::npos) << x3d.output.substr(0, 2000);
        const size_t end = x3d.output.find('"', start + key.size());
        const std::string indices = x3d.output.substr(start + key.size(), end - start - key.size());
        long faces = 0;
        for (size_t p = indices.find("-1"); p != std::string::npos; p = indices.find("-1", p + 2))
            ++faces;
        EXPECT_EQ(faces, Count());
        EXPECT_EQ(x3d.output.find("tex.jpg") != std::string::npos, textured);
    }
}

TEST_F(ReadersTest, EzdxfReadsTheFacesWithoutErrors)
{
    RequireTool("/usr/bin/python3 -c 'import ezdxf'", "python3-ezdxf");
    const std::string path = dir_.File("m.dxf");
    Export(path);
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "faces = doc.modelspace().query('3DFACE')\n"
        "auditor = doc.audit()\n"
        "print(len(faces), len(auditor.errors))\n"
        "f = faces[0]\n"
        "print(f.dxf.layer, f.dxf.color, f.dxf.vtx2 == f.dxf.vtx3)\n";
    const std::string script_path = dir_.File("count.py");
    std::FILE* out = std::fopen(script_path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(script.c_str(), out);
    std::fclose(out);
    const ToolRun run = RunTool("/usr/bin/python3 " + Quote(script_path) + " " + Quote(path));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, std::to_string(Count()) + " 0\n1 1 True\n");
}

TEST_F(ReadersTest, ColladaValidatesAgainstTheSchemaAndPyColladaReadsIt)
{
    RequireTool("xmllint --version", "libxml2-utils");
    RequireTool("/usr/bin/python3 -c 'import collada'", "python3-collada");
    const ToolRun found = RunTool("dpkg -L opencollada-tools | grep 'collada_schema_1_4_1.xsd$'");
    ASSERT_EQ(found.status, 0) << "COLLADA 1.4.1 schema missing (install opencollada-tools): " << found.output;
    // The schema imports the XML namespace schema from the web: validate offline against a copy
    // that imports our local one.
    std::string xsd = ReadAll(found.output.substr(0, found.output.find('\n')));
    const std::string remote = "http://www.w3.org/2001/03/xml.xsd";
    ASSERT_NE(xsd.find(remote), std::string::npos);
    xsd.replace(xsd.find(remote), remote.size(), "xml.xsd");
    const std::string schema = dir_.File("collada_schema_1_4_1.xsd");
    {
        std::ofstream(schema, std::ios::binary) << xsd;
        std::ofstream(dir_.File("xml.xsd"), std::ios::binary) << ReadAll(ORVAN_SOURCE_DIR "/tests/export_readers/data/xml.xsd");
    }

    const std::string script =
        "import sys, collada\n"
        "m = collada.Collada(sys.argv[1])\n"
        "geometry = m.geometries[0]\n"
        "triangles = sum(len(p) for p in geometry.primitives)\n"
        "bound = list(m.scene.objects('geometry'))\n"
        "effect = m.effects[0]\n"
        "print(triangles, len(bound), type(effect.diffuse).__name__)\n";
    const std::string script_path = dir_.File("collada_count.py");
    std::FILE* out = std::fopen(script_path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(script.c_str(), out);
    std::fclose(out);

    for (const bool textured : {false, true}) {
        const std::string path = dir_.File(textured ? "tex.dae" : "m.dae");
        Export(path, textured);
        const ToolRun valid = RunTool("xmllint --noout --nonet --schema " + Quote(schema) + " " + Quote(path));
        EXPECT_EQ(valid.status, 0) << valid.output.substr(0, 3000);
        const ToolRun read = RunTool("/usr/bin/python3 " + Quote(script_path) + " " + Quote(path));
        ASSERT_EQ(read.status, 0) << read.output;
        EXPECT_EQ(read.output, std::to_string(Count()) + " 1 " + (textured ? "Map" : "tuple") + "\n") << read.output;
    }
}

// Our own reading of the two formats no installed reader knows.
TEST_F(ReadersTest, XyzGrammarAndCount)
{
    size_t expected = 0;
    const ScanGrid& g = scan_->grid;
    for (int32_t x = 2; x <= scan_->FrameWidth - 2; ++x)
        for (int32_t y = 2; y <= scan_->FrameHeight - 2; ++y)
            expected += g.X[g.Index(x, y)] != NoValue;

    for (const bool colour : {false, true}) {
        const std::string path = dir_.File(colour ? "c.xyz" : "p.xyz");
        ExportJob job;
        job.path = path;
        job.scan = scan_;
        RecordingReporter r;
        (colour ? WriteXyzRgbFile : WriteXyzFile)(job, r);
        const std::string text = ReadAll(path);
        ASSERT_TRUE(text.ends_with("\r\n"));
        const auto lines = SplitCrLf(text);
        EXPECT_EQ(lines.size(), expected);
        for (const auto& line : lines) {
            std::istringstream in(line);
            std::vector<std::string> tokens;
            for (std::string t; in >> t;)
                tokens.push_back(t);
            ASSERT_EQ(tokens.size(), colour ? 6u : 3u) << line;
            for (size_t i = 0; i < 3; ++i) {
                double v;
                ASSERT_TRUE(ParseReal(tokens[i], v)) << line;
            }
            for (size_t i = 3; i < tokens.size(); ++i) {
                int32_t c;
                ASSERT_TRUE(ParseInt(tokens[i], c)) << line;
                ASSERT_TRUE(c >= 0 && c <= 255) << line;
            }
        }
    }
}

TEST_F(ReadersTest, RibGrammarAndCount)
{
    const std::string path = dir_.File("m.rib");
    Export(path);
    const auto lines = SplitCrLf(ReadAll(path));
    ASSERT_EQ(lines.size(), 16u + static_cast<size_t>(Count()) + 4u);
    static const std::regex number(R"(-?(\d+(\.\d+)?|\.\d+)(E[+-]\d{3,})?)");
    const std::string n = R"((-?[0-9.]+(?:E[+-][0-9]{3,})?))";
    std::string nine = n;
    for (int i = 1; i < 9; ++i)
        nine += " " + n;
    const std::regex polygon("Polygon \"P\" \\[ " + nine + " \\] \"N\" \\[" + nine + " \\]");
    for (size_t i = 16; i < lines.size() - 4; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, polygon)) << lines[i];
        for (size_t k = 1; k < m.size(); ++k)
            ASSERT_TRUE(std::regex_match(m[k].str(), number)) << m[k];
        // One unit normal, three times.
        EXPECT_EQ(m[10], m[13]);
        EXPECT_EQ(m[10], m[16]);
        const double nx = std::stod(m[10]), ny = std::stod(m[11]), nz = std::stod(m[12]);
        EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0, 1e-6);
    }
    EXPECT_EQ(lines[0], "FrameBegin 1");
    EXPECT_EQ(lines[7], "WorldBegin");
    EXPECT_EQ(lines.back(), "FrameEnd");
}

} // namespace
} // namespace orvan::testing
