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
    auto vertex = [&](const TVector3d& v) {
        f.Text("vertex ").G(v.X).Char(' ').G(v.Y).Char(' ').G(v.Z).EndLine();
    };
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        const TVector3d& n = s.SurfNormal[k];
        f.Text("facet normal ").G(n.X).Char(' ').G(n.Y).Char(' ').G(n.Z).EndLine();
        f.Line("outer loop");
        vertex(s.SurfVertC[k]);
        vertex(s.SurfVertB[k]);
        vertex(s.SurfVertA[k]);
        f.Line("endloop");
        f.Line("endfacet");
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("endsolid OBJECT");
    progress.Report("STL File Export Completed ", 100);
    f.Close();
}

} // namespace orvan
