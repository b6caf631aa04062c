#pragma once
// A merge project: the views' scan files and their poses, as a small readable JSON file.
//
//   {"views": [{"file": "front.osc", "pose": [16 numbers, row-major]}, ...], "mesh": "model.ply"}

#include <string>
#include <vector>

#include "merge/MergeTypes.h"

namespace orvan::merge {

struct ProjectView {
    std::string file;
    Pose4 pose = IdentityPose();
};

struct MergeProject {
    std::vector<ProjectView> views;
    std::string mesh; // the fused mesh's file, empty before fusion
};

std::string FormatMergeProject(const MergeProject& project);
bool WriteMergeProject(const MergeProject& project, const std::string& path, std::string& error);

} // namespace orvan::merge
