// ASCII STL: seven lines per triangle, corners in the order C, B, A.

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {

void WriteStlFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Warning, "STL File Export Failed");
        return;
    }
    progress.Report("STL Export Header ", 0);
    f.Line("solid OBJECT");
    progress.Report("STL Export Vertices ", 0);
    progress.Section("STL Export Vertices ", 0, 100, count, true);
    auto vertex = [&f](char* p, const TVector3d& v) {
        return PutLineEnd(f.PutCachedTriple(Put(p, "vertex "), v.X, v.Y, v.Z));
    };
    constexpr size_t kTriangleRoom = 512; // seven lines, numbers of at most kNumberTextMax bytes
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        const TVector3d n = s.Normal(k);
        char* p = Put(f.Reserve(kTriangleRoom), "facet normal ");
        p = Put(PutG(p, n.X), ' ');
        p = Put(PutG(p, n.Y), ' ');
        p = PutLineEnd(PutG(p, n.Z));
        p = Put(p, "outer loop\r\n");
        p = vertex(p, s.C(k));
        p = vertex(p, s.B(k));
        p = vertex(p, s.A(k));
        f.Commit(Put(p, "endloop\r\nendfacet\r\n"));
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("endsolid OBJECT");
    progress.Report("STL File Export Completed ", 100);
    f.Close();
}

} // namespace orvan
