// RenderMan RIB text: a complete frame with camera, two lights, a plastic surface in the surface
// colour and one Polygon per triangle (corners C, B, A, depth negated) with a normal per vertex.

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {

void WriteRibFile(const ExportJob& job, Reporter& reporter)
{
    const Surface& s = job.scan->surface;
    const int32_t count = CountSurfaceTriangles(s);
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Error, "RIB File Export Failed");
        return;
    }
    const SurfaceColour& c = job.colour;
    progress.Report("RIB Export Header ", 0);
    f.Line("FrameBegin 1");
    f.Text("Display \"").Text(job.path).Line(".tif\" \"file\" \"rgba\"");
    f.Line("Declare \"bgcolor\" \"uniform color\"");
    f.Line("PixelSamples 2 2");
    f.Line("Projection \"perspective\" \"fov\" [30.000000]");
    f.Line("Identity");
    f.Line("Orientation \"rh\"");
    f.Line("WorldBegin");
    f.Line("LightSource \"ambientlight\" 1");
    f.Line("LightSource \"distantlight\" 2 \"intensity\" [1.000000] \"lightcolor\" [1.000000 1.000000 1.000000] "
           "\"from\" [-381.112739 353.483475 809.440991] \"to\" [0.094994 0.500000 0.035900]");
    f.Line("AttributeBegin");
    f.Line("TransformBegin");
    f.Line("Opacity [1.000000 1.000000 1.000000]");
    f.Text("Color [").G(c.Red).Char(' ').G(c.Green).Char(' ').G(c.Blue).Line("]");
    f.Text("Surface \"plastic\" \"Ka\" [0.000000] \"Kd\" [1.000000] \"Ks\" [0.000000] \"roughness\" [1.000000] "
           "\"specularcolor\" [")
        .G(c.Red).Char(' ').G(c.Green).Char(' ').G(c.Blue).Line("]");
    f.Line("ConcatTransform [1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 0.000000 0.000000 "
           "0.000000 0.000000 1.000000 0.000000 0.000000 0.000000 0.000000 1.000000 ]");

    progress.Report("RIB Export Vertices ", 0);
    progress.Section("RIB Export Indices ", 0, 100, count);
    auto corner = [&](const TVector3d& v) { f.G(v.X).Char(' ').G(v.Y).Char(' ').G(-v.Z); };
    for (int32_t i = 0; i < count; ++i) {
        const auto k = static_cast<size_t>(i);
        f.Text("Polygon \"P\" [ ");
        corner(s.C(k));
        f.Char(' ');
        corner(s.B(k));
        f.Char(' ');
        corner(s.A(k));
        // The face normal in the file's frame (depth negated like the corners), once per vertex.
        const TVector3d n = s.Normal(k);
        f.Text(" ] \"N\" [");
        for (int v = 0; v < 3; ++v) {
            if (v != 0)
                f.Char(' ');
            f.G(n.X).Char(' ').G(n.Y).Char(' ').G(-n.Z);
        }
        f.Line(" ]");
        if (progress.Step(i))
            return f.Close();
    }
    f.Line("TransformEnd").Line("AttributeEnd").Line("WorldEnd").Line("FrameEnd");
    progress.Report("RIB File Export Completed ", 100);
    reporter.Pause(kWriterPause_ms);
    f.Close();
}

} // namespace orvan
