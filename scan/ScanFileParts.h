#pragma once
// The parts of a scanner that a scan or model file holds: the grid, the capture settings and
// thumbnail, the view's point size and render and output modes, the Surface colour and the
// soften history.

#include "core/ColorScheme.h"
#include "core/ViewSettings.h"
#include "scan/ScanData.h"
#include "scan/ScanFileState.h"
#include "surface/SoftenHistory.h"

namespace orvan {

struct ScanFileParts {
    ScanData& scan;
    ScanFileState& file;
    ViewSettings& view;
    ColorScheme& colors;
    SoftenHistory& soften;
};

struct ConstScanFileParts {
    const ScanData& scan;
    const ScanFileState& file;
    const ViewSettings& view;
    const ColorScheme& colors;
    const SoftenHistory& soften;

    ConstScanFileParts(const ScanData& s, const ScanFileState& f, const ViewSettings& v, const ColorScheme& c,
                       const SoftenHistory& h)
        : scan(s), file(f), view(v), colors(c), soften(h)
    {
    }
    // The current values of parts a reader is about to replace.
    ConstScanFileParts(const ScanFileParts& p) : scan(p.scan), file(p.file), view(p.view), colors(p.colors), soften(p.soften) {}
};

} // namespace orvan
