// Exact text of small exports, format by format, and what each writer does on cancel and when it
// cannot create its file.

#include <gtest/gtest.h>

#include "ExportFixtures.h"
#include "core/NumberText.h"
#include "export/ExportWriters.h"

namespace orvan::testing {
namespace {

constexpr SurfaceColour kOrange{1.0, 0.5, 0.0, 1.0};

ExportJob Job(const ScanData& scan, const std::string& path, bool textured = false)
{
    ExportJob job;
    job.path = path;
    job.textured = textured;
    job.scan = &scan;
    job.colour = kOrange;
    return job;
}

std::vector<Triangle> OneTriangle()
{
    return {TwoTriangles()[0]};
}

TEST(ObjWriter, TwoTrianglesWithoutTexture)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(TwoTriangles());
    RecordingReporter r;
    WriteObjFile(Job(scan, dir.File("model.obj")), r);

    EXPECT_EQ(ReadAll(dir.File("model.obj")),
              CrLf({"#Created with quillmar ORVAN 3D Scanner V1, ", "mtllib model.mtl", "v 10 -20 5.5", "v 11 -20 6",
                    "v 10 -21 -0.25", "v 11 -20 6", "v 11 -21 7", "v 10 -21 -0.25", "vn 0 -0.6 -0.8", "vn -1 0 0",
                    "usemtl model", "f 1//1 2//1 3//1", "f 4//2 5//2 6//2"}));
    EXPECT_EQ(ReadAll(dir.File("model.mtl")), CrLf({" ", "newmtl model", "Ka 0.35 0.35 0.35 1", "Kd 1 0.5 0 1",
                                                     "Ks 0.5 0.5 0.5 1", "d 1", "Ns 0.2", "illum 2"}));
    // Reported only when the percent changes, also across sections.
    std::vector<std::pair<std::string, int>> steps;
    for (const auto& p : r.progress)
        steps.emplace_back(p.message, p.percent);
    const std::vector<std::pair<std::string, int>> expected = {
        {"Creating MTL File ", 0},   {"OBJ Export Vertices ", 12}, {"OBJ Export Normals ", 50},
        {"OBJ Export Normals ", 62}, {"OBJ Export Indices ", 75},  {"OBJ Export Indices ", 87},
        {"OBJ File Export Completed ", 100}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(r.pauses, std::vector<int>{150});
    EXPECT_TRUE(r.messages.empty());
}

TEST(ObjWriter, TexturedNameWithSeveralDots)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(OneTriangle());
    RecordingReporter r;
    WriteObjFile(Job(scan, dir.File("my.model.obj"), true), r);

    EXPECT_EQ(ReadAll(dir.File("my.model.obj")),
              CrLf({"#Created with quillmar ORVAN 3D Scanner V1, ", "mtllib my.model.mtl", "v 10 -20 5.5",
                    "v 11 -20 6", "v 10 -21 -0.25", "vt 0.1 0.2", "vt 0.3 0.4", "vt 0.5 0.6", "vn 0 -0.6 -0.8",
                    "usemtl my.model", "f 1/1/1 2/2/1 3/3/1"}));
    const std::string mtl = ReadAll(dir.File("my.model.mtl"));
    EXPECT_NE(mtl.find("newmtl my.model\r\n"), std::string::npos);
    EXPECT_TRUE(mtl.ends_with("illum 2\r\nmap_Kd my.model.bmp\r\n")) << mtl;
}

TEST(ObjWriter, CancelDuringVerticesLeavesTruncatedFileWithoutCompletion)
{
    TempFolder dir;
    ScanData scan;
    scan.FrameWidth = 60;
    scan.FrameHeight = 40;
    AllocateScanGrid(scan, 70, 50);
    FillSyntheticGrid(scan);
    TriangulateSyntheticGrid(scan);
    const int32_t count = CountSurfaceTriangles(scan.surface);
    CancelOnProgress r("OBJ Export Vertices ", 10);
    WriteObjFile(Job(scan, dir.File("cut.obj")), r);

    const std::string obj = ReadAll(dir.File("cut.obj"));
    const auto lines = SplitCrLf(obj);
    size_t vertices = 0;
    for (const auto& line : lines) {
        EXPECT_TRUE(line.starts_with("v ") || line.starts_with("#") || line.starts_with("mtllib")) << line;
        vertices += line.starts_with("v ");
    }
    EXPECT_GT(vertices, 0u);
    EXPECT_LT(vertices, 3u * static_cast<size_t>(count) / 2);
    EXPECT_EQ(vertices % 3, 0u); // whole triangles only
    EXPECT_EQ(r.progress.back().message, "OBJ Export Vertices ");
    EXPECT_TRUE(r.pauses.empty());
}

TEST(VrmlWriter, OneTriangle)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(OneTriangle());
    RecordingReporter r;
    WriteVrmlFile(Job(scan, dir.File("model.wrl")), r);
    EXPECT_EQ(ReadAll(dir.File("model.wrl")),
              CrLf({"#VRML V2.0 utf8", "# model.wrl Created with Polyhex 3D Circumference Scanner V2, ",
                    "Background", "{", "skyColor [ 0.3 0.3 0.3 ]", "}", "Shape", "{", "appearance Appearance", "{",
                    "material Material", "{", "ambientIntensity 0.35", "diffuseColor 1 0.5 0",
                    "specularColor 0.5 0.5 0.5", "emissiveColor 0 0 0", "shininess 0.2", "transparency 0", "}",
                    "}", "geometry IndexedFaceSet", "{", "ccw    TRUE", "convex TRUE", "solid  FALSE",
                    "normalPerVertex FALSE", "coordIndex", "[", "0, 1, 2, -1", "]", "coord Coordinate", "{",
                    "point", "[", "10 -20 5.5,", "11 -20 6,", "10 -21 -0.25", "]", "}", "normal Normal", "{",
                    "vector", "[", "0 0.6 0.8", "]", "}", "}", "}"}));
    EXPECT_EQ(r.progress.back().message, "VRML File Export Completed ");
    EXPECT_EQ(r.pauses, std::vector<int>{150});
}

TEST(VrmlWriter, TexturedTwoTriangles)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(TwoTriangles());
    RecordingReporter r;
    ExportJob job = Job(scan, dir.File("model.wrl"), true);
    job.colour.Alpha = 0.75;
    WriteVrmlFile(job, r);
    const std::string text = ReadAll(dir.File("model.wrl"));
    EXPECT_NE(text.find("transparency 0.25\r\n}\r\ntexture ImageTexture\r\n{url \"model.jpg\"}\r\n}\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("[\r\n0, 1, 2, -1,\r\n3, 4, 5, -1\r\n]\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("texCoord TextureCoordinate\r\n{\r\npoint\r\n[\r\n0.1 0.2,\r\n0.3 0.4,\r\n0.5 0.6,\r\n"
                               "0.7 0.8,\r\n0.9 1,\r\n0 0.125\r\n]\r\n}\r\n}\r\n}\r\n"))
        << text;
}

TEST(StlWriter, EmptyAndOneTriangle)
{
    TempFolder dir;
    const ScanData empty = ScanWithTriangles({});
    RecordingReporter r;
    WriteStlFile(Job(empty, dir.File("empty.stl")), r);
    EXPECT_EQ(ReadAll(dir.File("empty.stl")), CrLf({"solid OBJECT", "endsolid OBJECT"}));
    EXPECT_TRUE(r.pauses.empty());

    const ScanData one = ScanWithTriangles(OneTriangle());
    WriteStlFile(Job(one, dir.File("one.stl")), r);
    EXPECT_EQ(ReadAll(dir.File("one.stl")),
              CrLf({"solid OBJECT", "facet normal 0 0.6 0.8", "outer loop", "vertex 10 21 -0.25", "vertex 11 20 6",
                    "vertex 10 20 5.5", "endloop", "endfacet", "endsolid OBJECT"}));
    EXPECT_EQ(r.progress.back().message, "STL File Export Completed ");
}

TEST(RawWriter, OneTriangleIsTwoLines)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(OneTriangle());
    RecordingReporter r;
    WriteRawFile(Job(scan, dir.File("one.raw")), r);
    EXPECT_EQ(ReadAll(dir.File("one.raw")), CrLf({"OBJECT1", "10 20 5.5 11 20 6 10 21 -0.25"}));
    EXPECT_EQ(r.progress.back().message, "RAW Export Completed ");
    EXPECT_TRUE(r.pauses.empty());
}

TEST(XyzWriter, SkipsTheBorderColumnsAndRows)
{
    TempFolder dir;
    ScanData scan = ScanWithTriangles({}, 12, 9);
    FillSyntheticGrid(scan); // every cell of the frame holds a point
    RecordingReporter r;
    WriteXyzFile(Job(scan, dir.File("p.xyz")), r);
    const auto lines = SplitCrLf(ReadAll(dir.File("p.xyz")));
    // Columns 2..10 and rows 2..7.
    ASSERT_EQ(lines.size(), 9u * 6u);
    EXPECT_EQ(lines.front(), "2 2 " + GeneralFloat8(scan.grid.Z[scan.grid.Index(2, 2)]));
    EXPECT_EQ(lines[1].substr(0, 4), "2 3 ");
    EXPECT_EQ(lines.back().substr(0, 5), "10 7 ");
    EXPECT_EQ(r.progress.back().message, "XYZ Export Completed ");

    WriteXyzRgbFile(Job(scan, dir.File("c.xyz")), r);
    const auto coloured = SplitCrLf(ReadAll(dir.File("c.xyz")));
    ASSERT_EQ(coloured.size(), lines.size());
    EXPECT_EQ(coloured.back(), lines.back() + " 10 7 17");
    EXPECT_EQ(r.progress.back().message, "XYZ RGB Export Completed ");
}

TEST(DxfWriter, EmptyAndOneFace)
{
    TempFolder dir;
    const std::vector<std::string> header = {"999", "quillmar ORVAN 3D Scanner ", "0", "SECTION", "2", "ENTITIES"};
    const std::vector<std::string> footer = {"0", "ENDSEC", "0", "EOF"};
    RecordingReporter r;
    const ScanData empty = ScanWithTriangles({});
    WriteDxfFile(Job(empty, dir.File("e.dxf")), r);
    std::vector<std::string> expected = header;
    expected.insert(expected.end(), footer.begin(), footer.end());
    EXPECT_EQ(ReadAll(dir.File("e.dxf")), CrLf(expected));

    const ScanData one = ScanWithTriangles(OneTriangle());
    WriteDxfFile(Job(one, dir.File("o.dxf")), r);
    expected = header;
    const std::vector<std::string> face = {"0",  "3DFACE", "8",  "1",   "62", "1",     "10", "10",  "20", "-20",
                                           "30", "5.5",    "11", "11",  "21", "-20",   "31", "6",   "12", "10",
                                           "22", "-21",    "32", "-0.25", "13", "10",  "23", "-21", "33", "-0.25"};
    ASSERT_EQ(face.size(), 30u);
    expected.insert(expected.end(), face.begin(), face.end());
    expected.insert(expected.end(), footer.begin(), footer.end());
    EXPECT_EQ(ReadAll(dir.File("o.dxf")), CrLf(expected));
    EXPECT_EQ(r.pauses, (std::vector<int>{150, 150}));
}

TEST(PlyWriter, OneTriangle)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(OneTriangle());
    RecordingReporter r;
    WritePlyFile(Job(scan, dir.File("one.ply")), r);
    EXPECT_EQ(ReadAll(dir.File("one.ply")),
              CrLf({"ply", "format ascii 1.0", "comment Created with quillmar ORVAN 3D Scanner V2, ",
                    "comment Triangle Mesh", "element vertex 3", "property float x", "property float y",
                    "property float z", "property uchar red", "property uchar green", "property uchar blue",
                    "element face 1", "property list uchar int vertex_index", "end_header",
                    "10 21 0.25 255 128 0", "11 20 -6 255 128 0", "10 20 -5.5 255 128 0", "3 0 1 2"}));
    EXPECT_EQ(r.progress.back().message, "PLY File Export Completed ");
}

TEST(PlyWriter, CancelStopsVerticesButWritesOneFaceAndCompletes)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(TwoTriangles());
    RecordingReporter r;
    r.cancel = true; // already set when the writer starts
    WritePlyFile(Job(scan, dir.File("c.ply")), r);
    const auto lines = SplitCrLf(ReadAll(dir.File("c.ply")));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "end_header");
    EXPECT_EQ(lines.back(), "3 0 1 2");
    EXPECT_EQ(r.progress.back().message, "PLY File Export Completed ");
    EXPECT_EQ(r.pauses, std::vector<int>{150});
}

TEST(RibWriter, OneTriangleAndTheDisplayName)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(OneTriangle());
    RecordingReporter r;
    const std::string path = dir.File("model.rib");
    WriteRibFile(Job(scan, path), r);
    const auto lines = SplitCrLf(ReadAll(path));
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[1], "Display \"" + path + ".tif\" \"file\" \"rgba\"");
    EXPECT_EQ(lines[13], "Color [1 0.5 0]");
    EXPECT_EQ(lines[14], "Surface \"plastic\" \"Ka\" [0.000000] \"Kd\" [1.000000] \"Ks\" [0.000000] \"roughness\" "
                         "[1.000000] \"specularcolor\" [1 0.5 0]");
    EXPECT_EQ(lines[16], "Polygon \"P\" [ 10 21 0.25 11 20 -6 10 20 -5.5 ] \"N\" [0 0.6 -0.8 0 0.6 -0.8 0 0.6 -0.8 ]");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 17, lines.end()),
              (std::vector<std::string>{"TransformEnd", "AttributeEnd", "WorldEnd", "FrameEnd"}));
    EXPECT_EQ(r.progress[0].message, "RIB Export Header ");
    EXPECT_EQ(r.progress[1].message, "RIB Export Vertices ");
    EXPECT_EQ(r.progress[2].message, "RIB Export Indices ");
    EXPECT_EQ(r.progress.back().message, "RIB File Export Completed ");
}

TEST(RibWriter, EmptySurfaceIsHeaderAndClosingLines)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles({});
    RecordingReporter r;
    WriteRibFile(Job(scan, dir.File("e.rib")), r);
    const auto lines = SplitCrLf(ReadAll(dir.File("e.rib")));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[15].substr(0, 16), "ConcatTransform ");
    EXPECT_EQ(lines[16], "TransformEnd");
}

TEST(ColladaWriter, UntexturedDocument)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(TwoTriangles());
    RecordingReporter r;
    ExportJob job = Job(scan, dir.File("m.dae"));
    job.time = std::chrono::sys_days(std::chrono::year(2026) / 12 / 13) + std::chrono::hours(15) +
               std::chrono::minutes(4) + std::chrono::seconds(9);
    WriteColladaFile(job, r);
    const std::string text = ReadAll(dir.File("m.dae"));
    const auto lines = SplitCrLf(text);
    EXPECT_EQ(lines[0], "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 12),
              (std::vector<std::string>{"<asset>", "<contributor>", "<author>quillmar</author>",
                                        "<authoring_tool>quillmar | ORVAN 3D Scanner </authoring_tool>",
                                        "</contributor>", "<created>2026-12-13T15:04:09Z</created>",
                                        "<modified>2026-12-13T15:04:09Z</modified>", "<up_axis>Y_UP</up_axis>",
                                        "</asset>", "<library_materials>",
                                        "<material id=\"material0\" name=\"material0\">"}));
    EXPECT_EQ(text.find("library_images"), std::string::npos);
    EXPECT_EQ(text.find("mesh0-lib-map"), std::string::npos);
    EXPECT_EQ(text.find("bind_vertex_input"), std::string::npos);
    EXPECT_EQ(text.find("texture0"), std::string::npos);
    EXPECT_NE(text.find("<profile_COMMON>\r\n<technique sid=\"common\">\r\n"), std::string::npos);
    EXPECT_NE(text.find("<diffuse>\r\n<color>1 0.5 0 1</color>\r\n</diffuse>\r\n"), std::string::npos);
    EXPECT_NE(text.find("<library_effects> \r\n"), std::string::npos);
    EXPECT_NE(text.find("<triangles count=\"2\">\r\n"), std::string::npos);
    EXPECT_NE(text.find("<p>\r\n0 0 1 0 2 0 3 1 4 1 5 1 </p>\r\n"), std::string::npos);
    EXPECT_NE(text.find("count=\"6\">\r\n0 0.6 0.8 1 0 0 </float_array>"), std::string::npos);
    EXPECT_TRUE(text.ends_with("<scene>\r\n<instance_visual_scene url=\"#VisualSceneNode\"/>\r\n</scene>\r\n"
                               "</COLLADA>\r\n"));
    // Progress never shows 100 before completion.
    for (size_t i = 0; i + 1 < r.progress.size(); ++i)
        EXPECT_LT(r.progress[i].percent, 100);
    EXPECT_EQ(r.progress.back().message, "COLLADA File Export Completed ");
}

TEST(ColladaWriter, TexturedDocumentIgnoresCancel)
{
    TempFolder dir;
    // A model symmetric about the origin in x and y: its positions stay within -1 .. 1.
    const std::vector<Triangle> triangles = {
        {{-4, -2, 1}, {4, -2, 3}, {-4, 2, 1}, {0, 0, 1}, {0, 0}, {1, 0}, {0, 1}},
        {{4, -2, 3}, {4, 2, 3}, {-4, 2, 1}, {0, 0, 1}, {1, 0}, {1, 1}, {0, 1}},
    };
    const ScanData scan = ScanWithTriangles(triangles);
    RecordingReporter r;
    r.cancel = true;
    WriteColladaFile(Job(scan, dir.File("t.dae"), true), r);
    const std::string text = ReadAll(dir.File("t.dae"));
    EXPECT_NE(text.find("<library_images>\r\n<image id=\"texture0\" name=\"texture0\">\r\n"
                        "<init_from>t.jpg</init_from>\r\n</image>\r\n</library_images>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<triangles count=\"2\" material=\"material0\">"), std::string::npos);
    EXPECT_NE(text.find("<init_from>texture0</init_from>\r\n<format>R8G8B8</format> \r\n"), std::string::npos);
    EXPECT_NE(text.find("<diffuse>\r\n<texture texture=\"texture0-sampler\" texcoord=\"UVSET0\"></texture>\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("<p>\r\n0 0 0 1 0 1 2 0 2 3 1 3 4 1 4 5 1 5 </p>"), std::string::npos);
    EXPECT_NE(text.find("count=\"12\">\r\n1 0 0 0 0 1 1 1 1 0 0 1 </float_array>"), std::string::npos);
    EXPECT_NE(text.find("<bind_vertex_input semantic=\"UVSET0\" input_semantic=\"TEXCOORD\"></bind_vertex_input>"),
              std::string::npos);
    // S = 4, centre (0, 0, 2): corner B of the first triangle is (1, 0.5, 0.25).
    EXPECT_NE(text.find("count=\"18\">1 0.5 0.25 -1 0.5 -0.25 -1 -0.5 -0.25 1 -0.5 0.25 1 0.5 0.25 "
                        "-1 -0.5 -0.25 </float_array>"),
              std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("</COLLADA>\r\n"));
    EXPECT_EQ(r.progress.back().message, "COLLADA File Export Completed ");
}

TEST(ColladaWriter, AllCornersAtTheOriginDoNotFail)
{
    TempFolder dir;
    const ScanData scan = ScanWithTriangles({{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 1}}});
    RecordingReporter r;
    WriteColladaFile(Job(scan, dir.File("z.dae")), r);
    EXPECT_NE(ReadAll(dir.File("z.dae")).find("count=\"9\">0 0 0 0 0 0 0 0 0 </float_array>"), std::string::npos);
}

// Every writer tells its own text, of its own kind, when it cannot create its file.
TEST(Writers, FailureToCreateTheFile)
{
    struct Case {
        void (*write)(const ExportJob&, Reporter&);
        const char* extension;
        MessageKind kind;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {WriteObjFile, ".obj", MessageKind::Error, {"OBJ MTL File Saving Failed", "OBJ File Saving Failed"}},
        {WriteVrmlFile, ".wrl", MessageKind::Error, {"VRML File Saving Failed"}},
        {WriteStlFile, ".stl", MessageKind::Warning, {"STL File Export Failed"}},
        {WriteRawFile, ".raw", MessageKind::Warning, {"RAW File Export Failed"}},
        {WriteXyzFile, ".xyz", MessageKind::Warning, {"XYZ File Export Failed"}},
        {WriteXyzRgbFile, ".xyz", MessageKind::Warning, {"XYZ RGB File Export Failed"}},
        {WriteDxfFile, ".dxf", MessageKind::Error, {"DXF File Export Failed"}},
        {WriteColladaFile, ".dae", MessageKind::Error, {"COLLADA File Saving Failed"}},
        {WritePlyFile, ".ply", MessageKind::Error, {"PLY File Saving Failed"}},
        {WriteRibFile, ".rib", MessageKind::Error, {"RIB File Export Failed"}},
    };
    TempFolder dir;
    const ScanData scan = ScanWithTriangles(TwoTriangles());
    for (const Case& c : cases) {
        RecordingReporter r;
        c.write(Job(scan, dir.File(std::string("missing/folder") + c.extension)), r);
        EXPECT_EQ(r.MessageTexts(), c.texts) << c.extension;
        for (const auto& m : r.messages)
            EXPECT_EQ(m.kind, c.kind) << c.extension;
        EXPECT_TRUE(r.pauses.empty()) << c.extension;
    }
}

// Cancelling mid-section leaves the text written so far and no completion (the writers that
// honour cancel).
TEST(Writers, CancelMidSectionEndsWithoutClosingLines)
{
    struct Case {
        void (*write)(const ExportJob&, Reporter&);
        const char* file;
        const char* caption;
        const char* closing; // text a complete file ends with
    };
    const Case cases[] = {
        {WriteVrmlFile, "c.wrl", "VRML Export Vertices ", "}\r\n}\r\n"},
        {WriteStlFile, "c.stl", "STL Export Vertices ", "endsolid OBJECT\r\n"},
        {WriteRawFile, "c.raw", "RAW Export Vertices ", ""},
        {WriteDxfFile, "c.dxf", "DXF Export Vertices ", "EOF\r\n"},
        {WriteRibFile, "c.rib", "RIB Export Indices ", "FrameEnd\r\n"},
        {WriteXyzFile, "c.xyz", "XYZ Export Points ", ""},
    };
    TempFolder dir;
    ScanData scan;
    scan.FrameWidth = 60;
    scan.FrameHeight = 40;
    AllocateScanGrid(scan, 70, 50);
    FillSyntheticGrid(scan);
    TriangulateSyntheticGrid(scan);
    for (const Case& c : cases) {
        CancelOnProgress r(c.caption, 20);
        c.write(Job(scan, dir.File(c.file)), r);
        const std::string text = ReadAll(dir.File(c.file));
        EXPECT_FALSE(text.empty()) << c.file;
        if (*c.closing != '\0') {
            EXPECT_FALSE(text.ends_with(c.closing)) << c.file;
        }
        EXPECT_EQ(r.progress.back().message, c.caption) << c.file;
        EXPECT_LT(r.progress.back().percent, 30) << c.file;
        EXPECT_TRUE(r.pauses.empty()) << c.file;
    }
}

} // namespace
} // namespace orvan::testing
