// COLLADA 1.4.1: one Blinn material whose diffuse channel samples the texture, one mesh with its
// positions scaled into a unit box around the box centre, one normal per triangle, optional
// texture coordinates, and a visual scene instancing the mesh. This writer runs to the end even
// when cancel is requested.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {
namespace {

// Text for an XML element or attribute.
std::string XmlText(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// xs:dateTime in UTC, for example 2026-12-13T15:13:31Z.
std::string XmlDateTime(std::chrono::system_clock::time_point time)
{
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto day = floor<days>(seconds);
    const year_month_day date(day);
    const hh_mm_ss clock(seconds - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

// The box of all corners, its centre and the scale S (the largest magnitude of its faces).
struct UnitBox {
    double cx = 0.0, cy = 0.0, cz = 0.0;
    double scale = 1.0;
};

UnitBox MeasureBox(const Surface& s, int32_t count)
{
    UnitBox box;
    if (count == 0)
        return box;
    TVector3d lo = s.A(0);
    TVector3d hi = lo;
    auto take = [&](const TVector3d& v) {
        lo.X = std::min(lo.X, v.X);
        lo.Y = std::min(lo.Y, v.Y);
        lo.Z = std::min(lo.Z, v.Z);
        hi.X = std::max(hi.X, v.X);
        hi.Y = std::max(hi.Y, v.Y);
        hi.Z = std::max(hi.Z, v.Z);
    };
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        take(s.A(k));
        take(s.B(k));
        take(s.C(k));
    }
    const double largest = std::max({hi.X, hi.Y, hi.Z});
    const double smallest = std::min({lo.X, lo.Y, lo.Z});
    box.scale = std::max(std::fabs(largest), std::fabs(smallest));
    if (box.scale == 0.0) // every corner at the origin: keep the positions as they are
        box.scale = 1.0;
    box.cx = lo.X + (hi.X - lo.X) / 2;
    box.cy = lo.Y + (hi.Y - lo.Y) / 2;
    box.cz = lo.Z + (hi.Z - lo.Z) / 2;
    return box;
}

// The material and its effect, in three parts: up to the profile, the texture's surface and
// sampler (textured documents only: they name the image), and the Blinn technique up to the
// diffuse channel; then the diffuse channel, then the rest.
constexpr const char* kEffectHead[] = {
    "<library_materials>",
    "<material id=\"material0\" name=\"material0\">",
    "<instance_effect url=\"#material0-fx\"></instance_effect>",
    "</material>",
    "</library_materials>",
    "<library_effects> ",
    "<effect id=\"material0-fx\">",
    "<profile_COMMON>",
};
constexpr const char* kTextureParams[] = {
    "<newparam sid=\"texture0-surface\">",
    "<surface type=\"2D\">",
    "<init_from>texture0</init_from>",
    "<format>R8G8B8</format> ",
    "</surface>",
    "</newparam>",
    "<newparam sid=\"texture0-sampler\">",
    "<sampler2D>",
    "<source>texture0-surface</source>",
    "<minfilter>LINEAR</minfilter>",
    "<magfilter>LINEAR</magfilter>",
    "</sampler2D>",
    "</newparam>",
};
constexpr const char* kTechniqueHead[] = {
    "<technique sid=\"common\">",
    "<blinn> ",
    "<emission>",
    "<color>0 0 0 1</color>",
    "</emission>",
    "<ambient> ",
    "<color>0.4 0.4 0.4 1</color>",
    "</ambient>",
    "<diffuse>",
};
constexpr const char* kTechniqueTail[] = {
    "</diffuse>",
    "<specular>",
    "<color>0.1 0.1 0.1 1</color>",
    "</specular> ",
    "<shininess> ",
    "<float>0.1</float>",
    "</shininess>",
    "<reflective>",
    "<color>0.1 0.1 0.1 0.3</color>",
    "</reflective>",
    "<reflectivity>",
    "<float>0.1</float>",
    "</reflectivity>",
    "<transparent>",
    "<color>1 1 1 0</color>",
    "</transparent>",
    "<transparency>",
    "<float>0</float>",
    "</transparency>",
    "<index_of_refraction>",
    "<float>0</float>",
    "</index_of_refraction>",
    "</blinn>",
    "</technique>",
    "</profile_COMMON>",
    "</effect>",
    "</library_effects>",
};

} // namespace

void WriteColladaFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    const int64_t n_count = count;
    const UnitBox box = MeasureBox(s, count);
    const std::string base(FileBaseName(job.path));
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "COLLADA File Saving Failed");
        return;
    }
    const std::string time = XmlDateTime(job.time);
    f.Line("<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">");
    f.Line("<asset>").Line("<contributor>").Line("<author>quillmar</author>");
    f.Text("<authoring_tool>quillmar | ORVAN 3D Scanner ").Text(XmlText(kMakerWebAddress)).Line("</authoring_tool>");
    f.Line("</contributor>");
    f.Text("<created>").Text(time).Line("</created>");
    f.Text("<modified>").Text(time).Line("</modified>");
    if (job.millimetres)
        f.Line("<unit name=\"millimeter\" meter=\"0.001\"/>");
    f.Line("<up_axis>Y_UP</up_axis>");
    f.Line("</asset>");
    if (job.textured) {
        f.Line("<library_images>").Line("<image id=\"texture0\" name=\"texture0\">");
        f.Text("<init_from>").Text(XmlText(base + ".jpg")).Line("</init_from>");
        f.Line("</image>").Line("</library_images>");
    }
    for (const char* line : kEffectHead)
        f.Line(line);
    if (job.textured) {
        for (const char* line : kTextureParams)
            f.Line(line);
    }
    for (const char* line : kTechniqueHead)
        f.Line(line);
    if (job.textured) {
        f.Line("<texture texture=\"texture0-sampler\" texcoord=\"UVSET0\"></texture>");
    } else {
        // Without an image the surface colour stands in for the texture.
        const SurfaceColour& c = job.colour;
        f.Text("<color>").G(c.Red).Char(' ').G(c.Green).Char(' ').G(c.Blue).Line(" 1</color>");
    }
    for (const char* line : kTechniqueTail)
        f.Line(line);

    // Positions, corners B, A, C.
    f.Line("<library_geometries>").Line("<geometry id=\"mesh0-lib\" name=\"mesh0\">").Line("<mesh>");
    f.Line("<source id=\"mesh0-lib-positions\" name=\"position\">");
    f.Text("<float_array id=\"mesh0-lib-positions-array\" count=\"").Int(9 * n_count).Text("\">");
    const double S = box.scale;
    auto position = [&](const TVector3d& v) {
        f.P(v.X / S - box.cx / S).Char(' ').P(box.cy / S - v.Y / S).Char(' ').P(v.Z / S - box.cz / S).Char(' ');
    };
    progress.Section("COLLADA Export Vertices ", 0, 25, count);
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        position(s.B(k));
        position(s.A(k));
        position(s.C(k));
        progress.Step(i);
    }
    f.Line("</float_array>");

    // Normals.
    f.Line("<technique_common>");
    f.Text("<accessor count=\"").Int(3 * n_count).Line("\" source=\"#mesh0-lib-positions-array\" stride=\"3\">");
    f.Line("<param name=\"X\" type=\"float\"/>").Line("<param name=\"Y\" type=\"float\"/>");
    f.Line("<param name=\"Z\" type=\"float\"/>");
    f.Line("</accessor>").Line("</technique_common>").Line("</source>");
    f.Line("<source id=\"mesh0-lib-normals\" name=\"normal\">");
    f.Text("<float_array id=\"mesh0-lib-normals-array\" count=\"").Int(3 * n_count).Line("\">");
    progress.Section("COLLADA Export Normals ", 25, 25, count);
    for (int32_t i = 0; i < count; ++i) {
        const TVector3d n = s.Normal(static_cast<size_t>(i));
        f.G(n.X).Char(' ').G(n.Y).Char(' ').G(n.Z).Char(' ');
        progress.Step(i);
    }
    f.Line("</float_array>");
    f.Line("<technique_common>");
    f.Text("<accessor count=\"").Int(n_count).Line("\" source=\"#mesh0-lib-normals-array\" stride=\"3\">");
    f.Line("<param name=\"X\" type=\"float\"/>").Line("<param name=\"Y\" type=\"float\"/>");
    f.Line("<param name=\"Z\" type=\"float\"/>");
    f.Line("</accessor>").Line("</technique_common>").Line("</source>");

    // Texture coordinates, in the corner order of the positions.
    if (job.textured) {
        f.Line("<source id=\"mesh0-lib-map\" name=\"map\">");
        f.Text("<float_array id=\"mesh0-lib-map-array\" count=\"").Int(6 * n_count).Line("\">");
        auto tex = [&](const TTexCoord& t) { f.G(t.U).Char(' ').G(t.V).Char(' '); };
        progress.Section("COLLADA Export Texture ", 50, 25, count);
        for (int32_t i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            tex(s.TexB(k));
            tex(s.TexA(k));
            tex(s.TexC(k));
            progress.Step(i);
        }
        f.Line("</float_array>");
        f.Line("<technique_common>");
        f.Text("<accessor count=\"").Int(3 * n_count).Line("\" source=\"#mesh0-lib-map-array\" stride=\"2\">");
        f.Line("<param name=\"U\" type=\"float\"></param>").Line("<param name=\"V\" type=\"float\"></param>");
        f.Line("</accessor>").Line("</technique_common>").Line("</source>");
    }

    // Triangles.
    f.Line("<vertices id=\"mesh0-lib-vertices\">");
    f.Line("<input semantic=\"POSITION\" source=\"#mesh0-lib-positions\"/>");
    f.Line("</vertices>");
    if (job.textured) {
        f.Text("<triangles count=\"").Int(n_count).Line("\" material=\"material0\">");
        f.Line("<input offset=\"0\" semantic=\"VERTEX\" source=\"#mesh0-lib-vertices\"></input>");
        f.Line("<input offset=\"1\" semantic=\"NORMAL\" source=\"#mesh0-lib-normals\"></input>");
        f.Line("<input offset=\"2\" semantic=\"TEXCOORD\" source=\"#mesh0-lib-map\"></input>");
    } else {
        f.Text("<triangles count=\"").Int(n_count).Line("\">");
        f.Line("<input offset=\"0\" semantic=\"VERTEX\" source=\"#mesh0-lib-vertices\"/>");
        f.Line("<input offset=\"1\" semantic=\"NORMAL\" source=\"#mesh0-lib-normals\"/>");
    }
    f.Line("<p>");
    progress.Section("COLLADA Export Indices ", 75, 25, count);
    progress.Cap(99);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t n = 3 * static_cast<int64_t>(i);
        for (int64_t c = n; c < n + 3; ++c) {
            f.Int(c).Char(' ').Int(i).Char(' ');
            if (job.textured)
                f.Int(c).Char(' ');
        }
        progress.Step(i);
    }
    f.Line("</p>");

    f.Line("</triangles>").Line("</mesh>").Line("</geometry>").Line("</library_geometries>");
    f.Line("<library_visual_scenes>");
    f.Line("<visual_scene id=\"VisualSceneNode\" name=\"VisualScene\">");
    f.Line("<node id=\"node\" name=\"node\">");
    f.Line("<instance_geometry url=\"#mesh0-lib\">");
    f.Line("<bind_material>").Line("<technique_common>");
    f.Line("<instance_material symbol=\"material0\" target=\"#material0\">");
    if (job.textured)
        f.Line("<bind_vertex_input semantic=\"UVSET0\" input_semantic=\"TEXCOORD\"></bind_vertex_input>");
    f.Line("</instance_material>").Line("</technique_common>").Line("</bind_material>");
    f.Line("</instance_geometry>").Line("</node>").Line("</visual_scene>").Line("</library_visual_scenes>");
    f.Line("<scene>").Line("<instance_visual_scene url=\"#VisualSceneNode\"/>").Line("</scene>");
    f.Line("</COLLADA>");

    progress.Report("COLLADA File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
