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
#include "session/SurfaceCommands.h"

namespace orvan::cli {

// The value options to pass to Options along with a command's own.
inline const std::set<std::string> kSurfaceValueOptions = {"patch", "smooth", "clip"};

// Usage text of the three options, for a command's usage line.
inline constexpr const char* kSurfaceOptionsUsage =
    "[--patch LIMIT] [--smooth vl,hl,vh,hh,sub]\n"
    "                         [--clip top=N,bottom=N,back=N,front=N,left=N,right=N]";

using SurfaceOptions = SurfaceBuildOptions;

// Throws UsageError naming the bad option and value.
SurfaceOptions ParseSurfaceOptions(const Options& options);

} // namespace orvan::cli
