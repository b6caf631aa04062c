// Wavefront OBJ with its MTL material file. Vertices are not shared: triangle i owns vertices
// 3i+1..3i+3 (and texture coordinates of the same numbers) and normal i+1.

#include <string>

#include "export/DecimalCounter.h"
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
    if (job.millimetres)
        obj.Line("# unit mm");
    obj.Text("mtllib ").Text(base).Line(".mtl");

    // One triangle's lines fit this (numbers take at most kNumberTextMax bytes each).
    constexpr size_t kTriangleRoom = 512;
    auto vertex = [&obj](char* p, const TVector3d& v) {
        return PutLineEnd(obj.PutCachedTriple(Put(p, "v "), v.X, -v.Y, v.Z));
    };
    progress.Section("OBJ Export Vertices ", 0, 25, count, true);
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        char* p = obj.Reserve(kTriangleRoom);
        p = vertex(p, s.A(k));
        p = vertex(p, s.B(k));
        obj.Commit(vertex(p, s.C(k)));
        if (progress.Step(i))
            break;
    }

    if (job.textured && !progress.CancelRequested()) {
        auto tex = [&obj](char* p, const TTexCoord& t) {
            p = Put(p, "vt ");
            p = Put(obj.PutCachedG(p, t.U), ' ');
            return PutLineEnd(obj.PutCachedG(p, t.V));
        };
        progress.Section("OBJ Export Texture ", 25, 25, count, true);
        for (int32_t i = 0; i < count; ++i) {
            const auto k = static_cast<size_t>(i);
            char* p = obj.Reserve(kTriangleRoom);
            p = tex(p, s.TexA(k));
            p = tex(p, s.TexB(k));
            obj.Commit(tex(p, s.TexC(k)));
            if (progress.Step(i))
                break;
        }
    }

    if (!progress.CancelRequested()) {
        progress.Section("OBJ Export Normals ", 50, 25, count, true);
        for (int32_t i = 0; i < count; ++i) {
            const TVector3d n = s.Normal(static_cast<size_t>(i));
            char* p = Put(obj.Reserve(kTriangleRoom), "vn ");
            p = Put(PutG(p, -n.X), ' ');
            p = Put(PutG(p, -n.Y), ' ');
            obj.Commit(PutLineEnd(PutG(p, -n.Z)));
            if (progress.Step(i))
                break;
        }
    }

    if (!progress.CancelRequested()) {
        obj.Text("usemtl ").Line(base);
        progress.Section("OBJ Export Indices ", 75, 25, count, true);
        // Triangle i names vertices 3i+1..3i+3 (and texture coordinates of the same numbers)
        // and normal i+1: both run through the numbers in order.
        DecimalCounter corner(1), normal(1);
        for (int32_t i = 0; i < count; ++i) {
            char* p = Put(obj.Reserve(kTriangleRoom), "f ");
            for (int c = 0; c < 3; ++c) {
                if (job.textured) {
                    p = corner.Put(p);
                    p = Put(p, '/');
                    p = Put(corner.PutNext(p), '/');
                } else {
                    p = Put(corner.PutNext(p), "//");
                }
                p = normal.Put(p);
                if (c < 2)
                    p = Put(p, ' ');
            }
            normal.Increment();
            obj.Commit(PutLineEnd(p));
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
