// ASCII PLY: three coloured vertices per triangle (corners C, B, A, depth negated) and one face
// per triangle. The face loop writes a line before it looks at the cancel flag, and the writer
// reports completion even when cancelled.

#include "core/Rounding.h"
#include <cstring>

#include "export/DecimalCounter.h"
#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {

void WritePlyFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "PLY File Saving Failed");
        return;
    }
    f.Line("ply").Line("format ascii 1.0");
    f.Text("comment Created with quillmar ORVAN 3D Scanner V2, ").Line(kMakerWebAddress);
    f.Line("comment Triangle Mesh");
    if (job.millimetres)
        f.Line("comment unit mm");
    f.Text("element vertex ").Int(3 * static_cast<int64_t>(count)).EndLine();
    f.Line("property float x").Line("property float y").Line("property float z");
    f.Line("property uchar red").Line("property uchar green").Line("property uchar blue");
    f.Text("element face ").Int(count).EndLine();
    f.Line("property list uchar int vertex_index");
    f.Line("end_header");

    // The colour and line end shared by every vertex line. The usual " 255 128 0" fits one
    // 16-byte copy.
    char tail[3 * kNumberTextMax + 5];
    char* end = tail;
    for (const double component : {job.colour.Red, job.colour.Green, job.colour.Blue}) {
        *end++ = ' ';
        end = WriteInt(end, RoundHalfEven(255.0 * component));
    }
    end = PutLineEnd(end);
    const auto tail_bytes = static_cast<size_t>(end - tail);
    auto vertex = [&f, &tail, tail_bytes](char* p, const TVector3d& v) {
        p = f.PutCachedTriple(p, v.X, v.Y, -v.Z);
        if (tail_bytes <= 16)
            std::memcpy(p, tail, 16);
        else
            std::memcpy(p, tail, sizeof tail);
        return p + tail_bytes;
    };
    constexpr size_t kTriangleRoom = 512; // three vertex lines or one face line

    progress.Section("PLY Export Vertices ", 0, 50, count);
    for (int32_t i = 0; i < count && !progress.CancelRequested(); ++i) {
        const auto k = static_cast<size_t>(i);
        char* p = f.Reserve(kTriangleRoom);
        p = vertex(p, s.C(k));
        p = vertex(p, s.B(k));
        f.Commit(vertex(p, s.A(k)));
        progress.Tick(i); // the loop itself asks for cancel
    }

    progress.Section("PLY Export Indices ", 50, 50, count);
    DecimalCounter corner(0); // face i lists vertices 3i, 3i+1, 3i+2
    for (int32_t i = 0; i < count; ++i) {
        char* p = Put(f.Reserve(kTriangleRoom), "3 ");
        p = Put(corner.PutNext(p), ' ');
        p = Put(corner.PutNext(p), ' ');
        f.Commit(PutLineEnd(corner.PutNext(p)));
        if (progress.Step(i))
            break;
    }

    progress.Report("PLY File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
