#include "merge/Fusion.h"

#include <open3d/utility/Logging.h>

#include <algorithm>
#include <chrono>

#include "merge/MeshCheck.h"
#include "merge/Open3DConversion.h"

namespace orvan::merge {

namespace {

using open3d::geometry::KDTreeSearchParamHybrid;
using open3d::geometry::PointCloud;
using open3d::geometry::TriangleMesh;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// Every view's points with normals facing its own camera, in the first view's frame.
PointCloud MergedCloud(const std::vector<ViewCloud>& views, const std::vector<Pose4>& poses, const FusionOptions& o)
{
    PointCloud all;
    for (size_t v = 0; v < views.size(); ++v) {
        auto cloud = detail::ToCloud(views[v]);
        cloud->EstimateNormals(KDTreeSearchParamHybrid(o.normal_radius_mm, 30));
        cloud->OrientNormalsTowardsCameraLocation(Eigen::Vector3d::Zero());
        cloud->Transform(detail::ToMatrix(poses[v]));
        all += *cloud;
    }
    if (o.voxel_mm > 0.0)
        return *all.VoxelDownSample(o.voxel_mm);
    return all;
}

// Removes the loose pieces: the ones no scan point supports and the small ones. The closed
// surface itself is kept whole, also where its density is low (unseen parts it closes over).
void TrimLoosePieces(TriangleMesh& mesh, const std::vector<double>& densities, const FusionOptions& o,
                     FusionReport& report)
{
    std::vector<double> sorted = densities;
    const size_t q = static_cast<size_t>(o.density_quantile * static_cast<double>(sorted.size()));
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(std::min(q, sorted.size() - 1)), sorted.end());
    const double threshold = sorted[std::min(q, sorted.size() - 1)];

    const auto [pieceOfTriangle, trianglesPerPiece, areas] = mesh.ClusterConnectedTriangles();
    (void)areas;
    std::vector<double> densest(trianglesPerPiece.size(), 0.0);
    for (size_t t = 0; t < mesh.triangles_.size(); ++t)
        for (int k = 0; k < 3; ++k)
            densest[static_cast<size_t>(pieceOfTriangle[t])] =
                std::max(densest[static_cast<size_t>(pieceOfTriangle[t])], densities[static_cast<size_t>(mesh.triangles_[t][k])]);
    size_t largest = 0;
    for (size_t c : trianglesPerPiece)
        largest = std::max(largest, c);
    std::vector<bool> drop(trianglesPerPiece.size(), false);
    for (size_t p = 0; p < trianglesPerPiece.size(); ++p) {
        drop[p] = densest[p] < threshold ||
                  static_cast<double>(trianglesPerPiece[p]) < o.min_piece_share * static_cast<double>(largest);
        report.removed_pieces += drop[p] ? 1 : 0;
    }
    std::vector<bool> mask(mesh.triangles_.size(), false);
    for (size_t t = 0; t < mask.size(); ++t)
        mask[t] = drop[static_cast<size_t>(pieceOfTriangle[t])];
    mesh.RemoveTrianglesByMask(mask);
    for (size_t v = 0; v < densities.size(); ++v)
        report.weak_vertices += densities[v] < threshold ? 1 : 0;
}

} // namespace

IndexedMesh FuseViews(const std::vector<ViewCloud>& views, const std::vector<Pose4>& poses, const FusionOptions& o,
                      FusionReport& report)
{
    const auto start = Clock::now();
    open3d::utility::SetVerbosityLevel(open3d::utility::VerbosityLevel::Error);
    report = {};
    if (views.empty() || poses.size() != views.size())
        return {};
    const PointCloud cloud = MergedCloud(views, poses, o);
    report.points = cloud.points_.size();
    if (cloud.points_.size() < 10)
        return {};
    // A cube half as wide again as the points: the surface closes over unseen parts (the
    // underside) inside it instead of being cut open at its faces.
    const auto t = Clock::now();
    auto [mesh, densities] = TriangleMesh::CreateFromPointCloudPoisson(cloud, static_cast<size_t>(o.depth), 0.0f, 1.5f,
                                                                       false, 1);
    report.poisson_seconds = Since(t);
    if (!mesh || mesh->triangles_.empty())
        return {};
    TrimLoosePieces(*mesh, densities, o, report);
    mesh->RemoveDuplicatedVertices();
    mesh->RemoveDuplicatedTriangles();
    mesh->RemoveDegenerateTriangles();
    mesh->RemoveNonManifoldEdges();
    mesh->RemoveUnreferencedVertices();
    IndexedMesh out = detail::ToIndexedMesh(*mesh);
    report.closed_holes = CloseSmallHoles(out, 12);
    report.total_seconds = Since(start);
    return out;
}

} // namespace orvan::merge
