// ASCII PLY: three coloured vertices per triangle (corners C, B, A, depth negated) and one face
// per triangle. The face loop writes a line before it looks at the cancel flag, and the writer
// reports completion even when cancelled.

#include "core/Rounding.h"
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
    f.Text("element vertex ").Int(3 * static_cast<int64_t>(count)).EndLine();
    f.Line("property float x").Line("property float y").Line("property float z");
    f.Line("property uchar red").Line("property uchar green").Line("property uchar blue");
    f.Text("element face ").Int(count).EndLine();
    f.Line("property list uchar int vertex_index");
    f.Line("end_header");

    // The colour text shared by every vertex line.
    char colour[3 * kNumberTextMax + 3];
    char* end = colour;
    for (const double component : {job.colour.Red, job.colour.Green, job.colour.Blue}) {
        *end++ = ' ';
        end = WriteInt(end, RoundHalfEven(255.0 * component));
    }
    const std::string_view colour_text(colour, static_cast<size_t>(end - colour));
    auto vertex = [&](const TVector3d& v) {
        f.G(v.X).Char(' ').G(v.Y).Char(' ').G(-v.Z).Text(colour_text).EndLine();
    };

    progress.Section("PLY Export Vertices ", 0, 50, count);
    for (int32_t i = 0; i < count && !progress.CancelRequested(); ++i) {
        const auto k = static_cast<size_t>(i);
        vertex(s.SurfVertC[k]);
        vertex(s.SurfVertB[k]);
        vertex(s.SurfVertA[k]);
        progress.Step(i);
    }

    progress.Section("PLY Export Indices ", 50, 50, count);
    for (int32_t i = 0; i < count; ++i) {
        const int64_t n = 3 * static_cast<int64_t>(i);
        f.Text("3 ").Int(n).Char(' ').Int(n + 1).Char(' ').Int(n + 2).EndLine();
        if (progress.Step(i))
            break;
    }

    progress.Report("PLY File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
