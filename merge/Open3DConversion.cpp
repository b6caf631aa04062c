/*
 * Copies data between the layer's plain arrays and Open3D's Eigen-based geometry, point for point,
 * with no change of units or frame.
 */
#include "merge/Open3DConversion.h"

#include <algorithm>
#include <cmath>

namespace orvan::merge::detail {

std::shared_ptr<open3d::geometry::PointCloud> ToCloud(const ViewCloud& view)
{
    auto cloud = std::make_shared<open3d::geometry::PointCloud>();
    cloud->points_.reserve(view.points.size());
    for (const Point3& p : view.points)
        cloud->points_.emplace_back(p[0], p[1], p[2]);
    // Colours go across only when there is one per point, scaled from 0..255 to 0..1; no normals
    // are set.
    if (view.colours.size() == view.points.size()) {
        cloud->colors_.reserve(view.colours.size());
        for (const Colour3& c : view.colours)
            cloud->colors_.emplace_back(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
    }
    return cloud;
}

Eigen::Matrix4d ToMatrix(const Pose4& pose)
{
    Eigen::Matrix4d m;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            m(i, j) = pose[static_cast<size_t>(i * 4 + j)];
    return m;
}

Pose4 ToPose(const Eigen::Matrix4d& m)
{
    Pose4 pose{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            pose[static_cast<size_t>(i * 4 + j)] = m(i, j);
    return pose;
}

IndexedMesh ToIndexedMesh(const open3d::geometry::TriangleMesh& mesh)
{
    IndexedMesh out;
    out.vertices.reserve(mesh.vertices_.size());
    for (const Eigen::Vector3d& v : mesh.vertices_)
        out.vertices.push_back({v.x(), v.y(), v.z()});
    if (mesh.vertex_colors_.size() == mesh.vertices_.size()) {
        out.colours.reserve(mesh.vertex_colors_.size());
        // Clamps to 0..1 before scaling and rounds to nearest: 0.5 gives 127.5, which rounds to
        // 128.
        const auto byte = [](double c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0, 1.0) * 255.0)); };
        for (const Eigen::Vector3d& c : mesh.vertex_colors_)
            out.colours.push_back({byte(c.x()), byte(c.y()), byte(c.z())});
    }
    out.triangles.reserve(mesh.triangles_.size());
    for (const Eigen::Vector3i& t : mesh.triangles_)
        out.triangles.push_back({static_cast<uint32_t>(t.x()), static_cast<uint32_t>(t.y()), static_cast<uint32_t>(t.z())});
    return out;
}

} // namespace orvan::merge::detail
