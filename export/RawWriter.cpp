// RAW triangles: one line of nine numbers per triangle, corners A, B, C.

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {

void WriteRawFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Warning, "RAW File Export Failed");
        return;
    }
    progress.Report("RAW Export Header ", 0);
    f.Line("OBJECT1");
    progress.Report("RAW Export Vertices ", 0);
    progress.Section("RAW Export Vertices ", 0, 100, count, true);
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        const TVector3d& a = s.A(k);
        const TVector3d& b = s.B(k);
        const TVector3d& c = s.C(k);
        f.G(a.X).Char(' ').G(a.Y).Char(' ').G(a.Z).Char(' ');
        f.G(b.X).Char(' ').G(b.Y).Char(' ').G(b.Z).Char(' ');
        f.G(c.X).Char(' ').G(c.Y).Char(' ').G(c.Z).EndLine();
        if (progress.Step(i))
            return f.Close();
    }
    progress.Report("RAW Export Completed ", 100);
    f.Close();
}

} // namespace orvan
