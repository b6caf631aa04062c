// Wavefront OBJ with its MTL material file. Vertices are not shared: triangle i owns vertices
// 3i+1..3i+3 (and texture coordinates of the same numbers) and normal i+1.

#include <string>

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {
namespace {

void WriteMtl(const ExportJob& job, const std::string& base, Reporter& reporter)
{
    ExportTextFile mtl;
    if (!mtl.Open(ChangeFileExtension(job.path, ".mtl"))) {
        reporter.Tell(MessageKind::Error, "OBJ MTL File Saving Failed");
        return;
    }
    const SurfaceColour& c = job.colour;
    mtl.Line(" ");
    mtl.Text("newmtl ").Line(base);
    mtl.Line("Ka 0.35 0.35 0.35 1");
    mtl.Text("Kd ").S(c.Red).Char(' ').S(c.Green).Char(' ').S(c.Blue).Line(" 1");
    mtl.Line("Ks 0.5 0.5 0.5 1");
    mtl.Text("d ").S(c.Alpha).EndLine();
    mtl.Line("Ns 0.2");
    mtl.Line("illum 2");
    if (job.textured)
        mtl.Text("map_Kd ").Text(base).Line(".bmp");
    mtl.Close();
}

} // namespace

void WriteObjFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    const std::string base(FileBaseName(job.path));
    ExportProgress progress(reporter);
    progress.Report("Creating MTL File ", 0);

    WriteMtl(job, base, reporter);

    ExportTextFile obj;
    if (!obj.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "OBJ File Saving Failed");
        return;
    }
    obj.Text("#Created with quillmar ORVAN 3D Scanner V1, ").Line(kMakerWebAddress);
    obj.Text("mtllib ").Text(base).Line(".mtl");

    auto vertex = [&](const TVector3d& v) {
        obj.Text("v ").G(v.X).Char(' ').G(-v.Y).Char(' ').G(v.Z).EndLine();
    };
    progress.Section("OBJ Export Vertices ", 0, 25, count, true);
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        vertex(s.SurfVertA[k]);
        vertex(s.SurfVertB[k]);
        vertex(s.SurfVertC[k]);
        if (progress.Step(i))
            break;
    }

    if (job.textured && !progress.CancelRequested()) {
        auto tex = [&](const TTexCoord& t) { obj.Text("vt ").G(t.U).Char(' ').G(t.V).EndLine(); };
        progress.Section("OBJ Export Texture ", 25, 25, count, true);
        for (int32_t i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            tex(s.SurfTexA[k]);
            tex(s.SurfTexB[k]);
            tex(s.SurfTexC[k]);
            if (progress.Step(i))
                break;
        }
    }

    if (!progress.CancelRequested()) {
        progress.Section("OBJ Export Normals ", 50, 25, count, true);
        for (int32_t i = 0; i < count; ++i) {
            const TVector3d& n = s.SurfNormal[static_cast<size_t>(i)];
            obj.Text("vn ").G(-n.X).Char(' ').G(-n.Y).Char(' ').G(-n.Z).EndLine();
            if (progress.Step(i))
                break;
        }
    }

    if (!progress.CancelRequested()) {
        obj.Text("usemtl ").Line(base);
        progress.Section("OBJ Export Indices ", 75, 25, count, true);
        const std::string_view separator = job.textured ? "/" : "//";
        for (int32_t i = 0; i < count; ++i) {
            const int64_t n = 3 * static_cast<int64_t>(i) + 1;
            const int64_t k = static_cast<int64_t>(i) + 1;
            obj.Text("f ");
            for (int64_t c = n; c < n + 3; ++c) {
                if (c != n)
                    obj.Char(' ');
                obj.Int(c);
                if (job.textured)
                    obj.Char('/').Int(c);
                obj.Text(separator).Int(k);
            }
            obj.EndLine();
            if (progress.Step(i))
                break;
        }
    }

    if (!progress.CancelRequested()) {
        progress.Report("OBJ File Export Completed ", 100);
        reporter.Pause(kWriterPause_ms);
    }
    obj.Close();
}

} // namespace orvan
