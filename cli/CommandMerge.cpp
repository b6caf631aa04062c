// orvan-cli merge: calibrated views of one object aligned and fused into one closed, coloured mesh.
#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "core/NumberText.h"
#include "session/Scanner.h"
#include "session/ScanFileCommands.h"
#ifdef ORVAN_HAVE_MERGE
#include "merge/BackgroundRemoval.h"
#include "merge/Fusion.h"
#include "merge/MergeProject.h"
#include "merge/MeshCheck.h"
#include "merge/MeshPly.h"
#include "merge/ViewAlignment.h"
#include "merge/ViewFromScan.h"
#endif

namespace orvan::cli {

int RunMerge(const Args& args)
{
    return WithUsage("merge", [&]() -> int {
        const Options options(args, {"o", "depth", "project", "wall-distance"}, {});
        if (options.Positional().size() < 2)
            throw UsageError("give two views or more (calibrated scan files)");
        const std::string out = options.Required("o");
        if (std::filesystem::path(out).extension() != ".ply")
            throw UsageError("-o takes a .ply file");
        int32_t depth = 9;
        if (auto d = options.Value("depth"); d && (!ParseInt(*d, depth) || depth < 5 || depth > 12))
            throw UsageError("--depth takes a whole number from 5 to 12, not '" + *d + "'");
        double wallDistance = 3.0;
        if (auto w = options.Value("wall-distance"); w && (!ParseReal(*w, wallDistance) || !(wallDistance > 0.0)))
            throw UsageError("--wall-distance takes millimetres above 0, not '" + *w + "'");
        const std::string projectPath = options.Value("project", "");
#ifndef ORVAN_HAVE_MERGE
        (void)depth;
        (void)wallDistance;
        (void)projectPath;
        std::fprintf(stderr, "orvan-cli merge: this build has no merge (Open3D was not found)\n");
        return kExitFailure;
#else
        TerminalReporter terminal;
        StatusMutingReporter reporter(terminal);
        std::vector<merge::ViewCloud> views;
        merge::BackgroundOptions background;
        background.wall_distance_mm = wallDistance;
        for (const std::string& file : options.Positional()) {
            Scanner scanner;
            std::string error;
            if (!LoadScanOrModel(file, scanner, reporter, error)) {
                std::fprintf(stderr, "orvan-cli merge: %s\n", error.c_str());
                return kExitFailure;
            }
            merge::ViewCloud view = merge::ViewFromScan(scanner.scan, file);
            const size_t all = view.points.size();
            const merge::BackgroundReport r = merge::RemoveBackground(view, background);
            std::printf("view %zu: %s: %zu points, %zu on %zu walls and %zu in islands dropped, %zu kept\n",
                        views.size() + 1, file.c_str(), all, r.wall_points, r.walls.size(), r.island_points, r.kept);
            if (view.points.size() < 100) {
                std::fprintf(stderr, "orvan-cli merge: %s keeps too few points once the walls are gone\n", file.c_str());
                return kExitFailure;
            }
            views.push_back(std::move(view));
        }

        const merge::Alignment alignment = merge::AlignViews(views, {});
        for (const merge::PairResult& p : alignment.pairs)
            std::printf("views %d-%d: overlap %.0f %%, RMS %.3f mm%s\n", p.source + 1, p.target + 1, 100.0 * p.overlap,
                        p.rms_mm, p.converged ? "" : " (did not converge)");
        if (!alignment.failures.empty()) {
            for (const std::string& f : alignment.failures)
                std::fprintf(stderr, "orvan-cli merge: %s\n", f.c_str());
            std::fprintf(stderr, "orvan-cli merge: nothing written\n");
            return kExitFailure;
        }

        merge::FusionOptions fusion;
        fusion.depth = depth;
        merge::FusionReport fused;
        const merge::IndexedMesh mesh = merge::FuseViews(views, alignment.poses, fusion, fused);
        const merge::MeshShape shape = merge::CheckMeshShape(mesh);
        std::printf("mesh: %zu vertices, %zu faces, %s, %zu piece%s\n", mesh.vertices.size(), mesh.triangles.size(),
                    shape.Closed() ? "closed" : "not closed", shape.components, shape.components == 1 ? "" : "s");
        std::printf("time: align %.2f s (registration %.2f s), fuse %.2f s (Poisson %.2f s)\n", alignment.total_seconds,
                    alignment.registration_seconds, fused.total_seconds, fused.poisson_seconds);
        std::string error;
        if (mesh.triangles.empty()) {
            std::fprintf(stderr, "orvan-cli merge: the fusion gave no surface\n");
            return kExitFailure;
        }
        if (!merge::WriteMeshPly(mesh, out, error)) {
            std::fprintf(stderr, "orvan-cli merge: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("wrote %s\n", out.c_str());
        if (!projectPath.empty()) {
            merge::MergeProject project;
            for (size_t v = 0; v < views.size(); ++v)
                project.views.push_back({options.Positional()[v], alignment.poses[v]});
            project.mesh = out;
            if (!merge::WriteMergeProject(project, projectPath, error)) {
                std::fprintf(stderr, "orvan-cli merge: %s\n", error.c_str());
                return kExitFailure;
            }
            std::printf("wrote %s\n", projectPath.c_str());
        }
        return kExitOk;
#endif
    });
}

} // namespace orvan::cli
