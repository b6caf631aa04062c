// XYZ points straight from the grid, one point per line, optionally with the texture colour.
// The two outermost columns and rows on the near sides and the last one on the far sides are
// left out: columns 2..FrameWidth-2, rows 2..FrameHeight-2.

#include <algorithm>

#include "export/ExportProgress.h"
#include "export/ExportTextFile.h"
#include "export/ExportWriters.h"

namespace orvan {
namespace {

struct XyzTexts {
    const char* failure;
    const char* caption;
    const char* completion;
};

void WritePoints(const ExportJob& job, Reporter& reporter, bool with_colour, const XyzTexts& texts)
{
    const ScanData& scan = *job.scan;
    const ScanGrid& g = scan.grid;
    ExportProgress progress(reporter);

    ExportTextFile f;
    if (!f.Open(job.path)) {
        reporter.Tell(MessageKind::Warning, texts.failure);
        return;
    }
    progress.Report(texts.caption, 0);
    progress.Section(texts.caption, 0, 100, scan.FrameWidth, true);
    // Never read past the grid, whatever the frame size says.
    const int32_t last_x = std::min(scan.FrameWidth - 2, g.columns - 1);
    const int32_t last_y = std::min(scan.FrameHeight - 2, g.rows - 1);
    for (int32_t x = 2; x <= last_x; ++x) {
        for (int32_t y = 2; y <= last_y; ++y) {
            const size_t k = g.Index(x, y);
            if (g.X[k] == NoValue)
                continue;
            f.G(g.X[k]).Char(' ').G(g.Y[k]).Char(' ').G(g.Z[k]);
            if (with_colour)
                f.Char(' ').Int(g.TexR[k]).Char(' ').Int(g.TexG[k]).Char(' ').Int(g.TexB[k]);
            f.EndLine();
        }
        if (progress.Step(x))
            return f.Close();
    }
    progress.Report(texts.completion, 100);
    f.Close();
}

} // namespace

void WriteXyzFile(const ExportJob& job, Reporter& reporter)
{
    WritePoints(job, reporter, false,
                {"XYZ File Export Failed", "XYZ Export Points ", "XYZ Export Completed "});
}

void WriteXyzRgbFile(const ExportJob& job, Reporter& reporter)
{
    WritePoints(job, reporter, true,
                {"XYZ RGB File Export Failed", "XYZ RGB Export Points ", "XYZ RGB Export Completed "});
}

} // namespace orvan
