#pragma once
// Between the layer's plain types and Open3D's. Private to the layer's .cpp files: no header
// outside merge/ includes this one, so nothing else compiles Open3D's headers.

#include <open3d/geometry/PointCloud.h>
#include <open3d/geometry/TriangleMesh.h>

#include "merge/MergeTypes.h"

namespace orvan::merge::detail {

std::shared_ptr<open3d::geometry::PointCloud> ToCloud(const ViewCloud& view);
Eigen::Matrix4d ToMatrix(const Pose4& pose);
Pose4 ToPose(const Eigen::Matrix4d& m);
IndexedMesh ToIndexedMesh(const open3d::geometry::TriangleMesh& mesh);

} // namespace orvan::merge::detail
