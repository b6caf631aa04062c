// VRML 2.0: one Shape whose IndexedFaceSet lists every triangle with its own three points and one
// normal per face.

#include <string>

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {
namespace {

// A VRML string body: quotation marks and backslashes are escaped by a backslash.
std::string VrmlStringText(const std::string& text)
{
    std::string out;
    for (const char ch : text) {
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

} // namespace

void WriteVrmlFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    const std::string base(FileBaseName(job.path));
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "VRML File Saving Failed");
        return;
    }
    const SurfaceColour& c = job.colour;
    f.Line("#VRML V2.0 utf8");
    f.Text("# ").Text(FileNamePart(job.path)).Text(" Created with Polyhex 3D Circumference Scanner V2, ");
    f.Line(kMakerWebAddress);
    f.Line("Background").Line("{").Line("skyColor [ 0.3 0.3 0.3 ]").Line("}");
    f.Line("Shape").Line("{").Line("appearance Appearance").Line("{").Line("material Material").Line("{");
    f.Line("ambientIntensity 0.35");
    f.Text("diffuseColor ").S(c.Red).Char(' ').S(c.Green).Char(' ').S(c.Blue).EndLine();
    f.Line("specularColor 0.5 0.5 0.5").Line("emissiveColor 0 0 0").Line("shininess 0.2");
    f.Text("transparency ").S(1.0 - c.Alpha).EndLine();
    f.Line("}");
    if (job.textured) {
        f.Line("texture ImageTexture");
        f.Text("{url \"").Text(VrmlStringText(base + ".jpg")).Line("\"}");
    }
    f.Line("}");
    f.Line("geometry IndexedFaceSet").Line("{").Line("ccw    TRUE").Line("convex TRUE");
    f.Line("solid  FALSE").Line("normalPerVertex FALSE");

    // Each list ends its last entry without the comma.
    const int32_t last = count - 1;

    f.Line("coordIndex").Line("[");
    progress.Section("VRML Export Indices ", 0, 25, count);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t n = 3 * static_cast<int64_t>(i);
        f.Int(n).Text(", ").Int(n + 1).Text(", ").Int(n + 2).Line(i == last ? ", -1" : ", -1,");
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("]");

    if (progress.CancelRequested())
        return f.Close();
    f.Line("coord Coordinate").Line("{").Line("point").Line("[");
    progress.Section("VRML Export Vertices ", 25, 25, count);
    auto point = [&](const TVector3d& v, bool final) {
        f.G(v.X).Char(' ').G(-v.Y).Char(' ').G(v.Z);
        if (!final)
            f.Char(',');
        f.EndLine();
    };
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        point(s.A(k), false);
        point(s.B(k), false);
        point(s.C(k), i == last);
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("]").Line("}");

    if (progress.CancelRequested())
        return f.Close();
    f.Line("normal Normal").Line("{").Line("vector").Line("[");
    progress.Section("VRML Export Normals ", 50, 25, count);
    for (int32_t i = 0; i < count; ++i) {
        const TVector3d n = s.Normal(static_cast<size_t>(i));
        f.G(n.X).Char(' ').G(n.Y).Char(' ').G(n.Z);
        if (i != last)
            f.Char(',');
        f.EndLine();
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("]").Line("}");

    if (job.textured) {
        if (progress.CancelRequested())
            return f.Close();
        f.Line("texCoord TextureCoordinate").Line("{").Line("point").Line("[");
        progress.Section("VRML Export Texture ", 75, 25, count);
        auto tex = [&](const TTexCoord& t, bool final) {
            f.G(t.U).Char(' ').G(t.V);
            if (!final)
                f.Char(',');
            f.EndLine();
        };
        for (int32_t i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            tex(s.TexA(k), false);
            tex(s.TexB(k), false);
            tex(s.TexC(k), i == last);
            if (progress.Step(i))
                return f.Close();
        }
        f.Line("]").Line("}");
    }

    f.Line("}").Line("}");
    progress.Report("VRML File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
