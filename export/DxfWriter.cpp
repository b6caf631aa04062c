// ASCII DXF: an ENTITIES section of 3DFACE entities, the fourth corner repeating the third.

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {

void WriteDxfFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "DXF File Export Failed");
        return;
    }
    progress.Report("DXF Export Header ", 0);
    f.Line("999").Text("quillmar ORVAN 3D Scanner ").Line(kMakerWebAddress);
    if (job.millimetres) { // $INSUNITS 4: the drawing's unit is the millimetre
        f.Line("0").Line("SECTION").Line("2").Line("HEADER");
        f.Line("9").Line("$INSUNITS").Line("70").Line("4");
        f.Line("0").Line("ENDSEC");
    }
    f.Line("0").Line("SECTION").Line("2").Line("ENTITIES");

    progress.Report("DXF Export Vertices ", 0);
    progress.Section("DXF Export Vertices ", 0, 100, count, true);
    auto corner = [&](const TVector3d& v, char code_digit) {
        f.Char('1').Char(code_digit).EndLine().G(v.X).EndLine();
        f.Char('2').Char(code_digit).EndLine().G(-v.Y).EndLine();
        f.Char('3').Char(code_digit).EndLine().G(v.Z).EndLine();
    };
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        f.Line("0").Line("3DFACE").Line("8").Line("1").Line("62").Line("1");
        corner(s.A(k), '0');
        corner(s.B(k), '1');
        corner(s.C(k), '2');
        corner(s.C(k), '3');
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("0").Line("ENDSEC").Line("0").Line("EOF");
    progress.Report("DXF File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
