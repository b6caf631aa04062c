#pragma once
// The surface options shared by the commands that build a surface (build, export):
//   --patch LIMIT                     run Patch with this distance limit (otherwise Unpatch)
//   --smooth vl,hl,vh,hh,sub          smooth with these kernels: Vert./Horz. Low, Vert./Horz.
//                                     High, Subtract Data (against the depths as loaded)
//   --clip top=N,bottom=N,back=N,front=N,left=N,right=N
//                                     clip to a box before building; sides not named keep
//                                     their reset values (the whole frame)

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/Options.h"
#include "core/Reporter.h"
#include "session/Scanner.h"
#include "surface/Triangulate.h"

namespace orvan::cli {

// The value options to pass to Options along with a command's own.
inline const std::set<std::string> kSurfaceValueOptions = {"patch", "smooth", "clip"};

// Usage text of the three options, for a command's usage line.
inline constexpr const char* kSurfaceOptionsUsage =
    "[--patch LIMIT] [--smooth vl,hl,vh,hh,sub]\n"
    "                         [--clip top=N,bottom=N,back=N,front=N,left=N,right=N]";

struct SurfaceOptions {
    std::optional<int32_t> patchLimit;
    std::optional<FilterBoxes> smooth;
    std::vector<std::pair<ClipSide, int32_t>> clip; // the sides given, in order
};

// Throws UsageError naming the bad option and value.
SurfaceOptions ParseSurfaceOptions(const Options& options);

// On a loaded scan: clips (when asked), sets Patch and Smooth as the Adjust page would, and
// builds the surface. Returns the number of triangles.
int32_t BuildSurfaceWithOptions(Scanner& scanner, Reporter& reporter, const SurfaceOptions& options,
                                Winding winding = Winding::Standard);

} // namespace orvan::cli
