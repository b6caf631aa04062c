/*
 * Registers a ring of scanned views into the first view's frame. Prepare thins each view twice,
 * orients normals toward the camera, and builds its sight map and FPFH features. Each pair gets a
 * start pose, either from the user's initial poses or from feature RANSAC with a sight check.
 * AlignPair refines it with coarse, then fine, point-to-plane ICP from eight starts. AlignViews
 * chains the neighbour results into pose-graph nodes, adds the closing pair as a loop edge,
 * optimises the graph and re-anchors it on view 0.
 */
#include "merge/ViewAlignment.h"

#include <open3d/pipelines/registration/CorrespondenceChecker.h>
#include <open3d/pipelines/registration/Feature.h>
#include <open3d/pipelines/registration/GlobalOptimization.h>
#include <open3d/pipelines/registration/PoseGraph.h>
#include <open3d/pipelines/registration/Registration.h>
#include <open3d/utility/Logging.h>
#include <open3d/utility/Random.h>

#include <Eigen/SVD>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "merge/Open3DConversion.h"
#include "merge/SightMap.h"

namespace orvan::merge {

namespace {

using open3d::geometry::KDTreeSearchParamHybrid;
using open3d::geometry::PointCloud;
namespace reg = open3d::pipelines::registration;
using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// One view prepared for matching: thinned twice, normals facing the camera, features.
struct Prepared {
    // Thinned at feature_voxel_mm; used for features, RANSAC, the first ICP and the sight sample.
    std::shared_ptr<PointCloud> coarse;
    // Thinned at fine_voxel_mm; used for the fine ICP and the information matrix.
    std::shared_ptr<PointCloud> fine;
    std::shared_ptr<reg::Feature> features;
    SightMap sight;
    std::vector<Point3> sample; // up to two thousand of the thinned points, for the sight check
    std::vector<Point3> finePoints;
};

// Refuses a coarse pose that puts the source where the target's camera saw through.
class SightChecker : public reg::CorrespondenceChecker {
public:
    // Holds references only: the sight map, sample and options must outlive the checker, as they
    // do within CoarsePose.
    SightChecker(const SightMap& target, const std::vector<Point3>& sourceSample, const AlignOptions& o)
        : reg::CorrespondenceChecker(true), target_(target), sample_(sourceSample), o_(o)
    {
    }
    bool Check(const PointCloud&, const PointCloud&, const reg::CorrespondenceSet&,
               const Eigen::Matrix4d& transformation) const override
    {
        // A RANSAC candidate passes when at most max_seen_through of the sample lands in front of
        // what the target camera saw.
        return target_.SeenThroughShare(sample_, detail::ToPose(transformation), o_.sight_margin_mm) <= o_.max_seen_through;
    }

private:
    const SightMap& target_;
    const std::vector<Point3>& sample_;
    const AlignOptions& o_;
};

std::vector<Point3> PointsOf(const PointCloud& cloud, size_t stride)
{
    std::vector<Point3> out;
    for (size_t i = 0; i < cloud.points_.size(); i += stride)
        out.push_back({cloud.points_[i].x(), cloud.points_[i].y(), cloud.points_[i].z()});
    return out;
}

Prepared Prepare(const ViewCloud& view, const AlignOptions& o, double& libSeconds)
{
    const auto cloud = detail::ToCloud(view);
    Prepared p;
    p.coarse = cloud->VoxelDownSample(o.feature_voxel_mm);
    p.fine = cloud->VoxelDownSample(o.fine_voxel_mm);
    for (const auto& [c, voxel] : {std::pair{p.coarse, o.feature_voxel_mm}, std::pair{p.fine, o.fine_voxel_mm}}) {
        // Radius of three voxels but at least 4 mm, up to 30 neighbours: 7.5 mm for a 2.5 mm
        // voxel, 4 mm for a 1 mm voxel. Normals are then turned toward the origin, the camera.
        c->EstimateNormals(KDTreeSearchParamHybrid(std::max(3.0 * voxel, 4.0), 30));
        c->OrientNormalsTowardsCameraLocation(Eigen::Vector3d::Zero());
    }
    // Without sight points, the view's own points stand in, so the map still covers the object.
    p.sight = SightMap(view.sight.empty() ? view.points : view.sight, o.sight_cell);
    // The stride is size / 2000, at least 1: 4000 coarse points give stride 2 and 2000 samples.
    p.sample = PointsOf(*p.coarse, std::max<size_t>(1, p.coarse->points_.size() / 2000));
    p.finePoints = PointsOf(*p.fine, 1);
    const auto t = Clock::now();
    // Radius of five coarse voxels (12.5 mm by default), up to 100 neighbours; only this call is
    // added to libSeconds.
    p.features = reg::ComputeFPFHFeature(*p.coarse, KDTreeSearchParamHybrid(5.0 * o.feature_voxel_mm, 100));
    libSeconds += Since(t);
    return p;
}

Eigen::Matrix4d CoarsePose(const Prepared& s, const Prepared& t, const AlignOptions& o)
{
    // The correspondence distance is 1.5 coarse voxels: 3.75 mm by default.
    const double distance = 1.5 * o.feature_voxel_mm;
    const reg::CorrespondenceCheckerBasedOnEdgeLength edges(0.9);
    const reg::CorrespondenceCheckerBasedOnDistance near(distance);
    const SightChecker sight(t.sight, s.sample, o);
    // A fixed seed makes RANSAC return the same pose for the same input on every run.
    open3d::utility::random::Seed(1);
    // Mutual matching with three correspondences per hypothesis and no scaling; candidates must
    // pass edge-length similarity 0.9, the distance check and the sight check. The result maps the
    // source into the target.
    const reg::RegistrationResult r = reg::RegistrationRANSACBasedOnFeatureMatching(
        *s.coarse, *t.coarse, *s.features, *t.features, true, distance, reg::TransformationEstimationPointToPoint(false),
        3, {std::cref(edges), std::cref(near), std::cref(sight)},
        reg::RANSACConvergenceCriteria(o.ransac_iterations, 0.999));
    return r.transformation_;
}

PairResult AlignPair(int si, int ti, const Prepared& s, const Prepared& t, const Eigen::Matrix4d& guess,
                     const AlignOptions& o)
{
    // Two ICP stages: the thinned clouds from afar, then the fine ones close up. The first starts
    // from the coarse pose and from it turned by quarter turns about the vertical through the
    // source's centre (the turns a turntable makes, which the features confuse on round
    // objects); the start that ends with the most overlap without being seen through wins.
    const Eigen::Vector3d centre = s.coarse->GetCenter();
    reg::RegistrationResult mid;
    double bestScore = -1.0;
    // Eight starts: the guess and the identity, each turned by 0, 90, 180 and 270 degrees. The
    // turn is applied first (start * turn), so it spins the source about its own centre along Y,
    // the camera's vertical.
    for (const Eigen::Matrix4d& start : {guess, Eigen::Matrix4d(Eigen::Matrix4d::Identity())})
        for (int quarter = 0; quarter < 4; ++quarter) {
            const Pose4 turn = TurnAbout({centre.x(), centre.y(), centre.z()}, {0.0, 1.0, 0.0}, 90.0 * quarter);
            const Eigen::Matrix4d from = start * detail::ToMatrix(turn);
            // Coarse ICP with a correspondence distance of two coarse voxels (5 mm by default), at
            // most 50 iterations.
            const reg::RegistrationResult r = reg::RegistrationICP(*s.coarse, *t.coarse, 2.0 * o.feature_voxel_mm, from,
                                                                   reg::TransformationEstimationPointToPlane(),
                                                                   reg::ICPConvergenceCriteria(1e-7, 1e-7, 50));
            const bool seenThrough =
                t.sight.SeenThroughShare(s.sample, detail::ToPose(r.transformation_), o.sight_margin_mm) > o.max_seen_through;
            // Fitness lies in 0..1, so subtracting 1 ranks every rejected start below every
            // accepted one, while rejected starts are still ordered by overlap.
            const double score = seenThrough || r.fitness_ < o.min_overlap ? r.fitness_ - 1.0 : r.fitness_;
            if (score > bestScore) {
                bestScore = score;
                mid = r;
            }
        }
    const reg::RegistrationResult fine = reg::RegistrationICP(
        *s.fine, *t.fine, o.fine_distance_mm, mid.transformation_, reg::TransformationEstimationPointToPlane(),
        reg::ICPConvergenceCriteria(1e-9, 1e-9, 100));
    PairResult r;
    r.source = si;
    r.target = ti;
    r.source_to_target = detail::ToPose(fine.transformation_);
    // Records the guess passed in, not the winning start.
    r.coarse = detail::ToPose(guess);
    r.overlap = fine.fitness_;
    r.rms_mm = fine.inlier_rmse_;
    // Measured on every fine point, not just the sample.
    r.seen_through = t.sight.SeenThroughShare(s.finePoints, r.source_to_target, o.sight_margin_mm);
    r.converged = r.overlap >= o.min_overlap && r.rms_mm <= o.max_rms_mm && r.seen_through <= o.max_seen_through;
    return r;
}

std::string Figure(double v, const char* format)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

} // namespace

Alignment AlignViews(const std::vector<ViewCloud>& views, const AlignOptions& o)
{
    const auto start = Clock::now();
    // Quiets the library's log below errors; the setting is process-wide.
    open3d::utility::SetVerbosityLevel(open3d::utility::VerbosityLevel::Error);
    Alignment a;
    const int n = static_cast<int>(views.size());
    a.poses.assign(views.size(), IdentityPose());
    // With zero or one view, every pose is the identity and there are no pairs and no timings.
    if (n < 2)
        return a;
    std::vector<Prepared> prepared;
    for (const ViewCloud& v : views)
        prepared.push_back(Prepare(v, o, a.registration_seconds));

    // Neighbours, then the last view with the first when that closes a turn.
    std::vector<std::pair<int, int>> pairs;
    for (int i = 0; i + 1 < n; ++i)
        pairs.emplace_back(i, i + 1);
    // With two views, (0, 1) is already the only pair; with four, the pairs are (0,1), (1,2),
    // (2,3) and (0,3).
    if (n > 2)
        pairs.emplace_back(0, n - 1);

    reg::PoseGraph graph;
    Eigen::Matrix4d odometry = Eigen::Matrix4d::Identity(); // first view's frame -> view i
    graph.nodes_.emplace_back(odometry);
    for (const auto& [si, ti] : pairs) {
        const auto t = Clock::now();
        Eigen::Matrix4d guess;
        // Initial poses map views into the first frame, so source -> target is initial[t]^-1 *
        // initial[s]. They are used only as a full set, one per view.
        if (o.initial.size() == views.size())
            guess = detail::ToMatrix(Compose(InverseRigid(o.initial[static_cast<size_t>(ti)]), o.initial[static_cast<size_t>(si)]));
        else
            guess = CoarsePose(prepared[static_cast<size_t>(si)], prepared[static_cast<size_t>(ti)], o);
        PairResult r = AlignPair(si, ti, prepared[static_cast<size_t>(si)], prepared[static_cast<size_t>(ti)], guess, o);
        const Eigen::Matrix4d m = detail::ToMatrix(r.source_to_target);
        const Eigen::Matrix6d information = reg::GetInformationMatrixFromPointClouds(
            *prepared[static_cast<size_t>(si)].fine, *prepared[static_cast<size_t>(ti)].fine, o.fine_distance_mm, m);
        a.registration_seconds += Since(t);
        const bool loop = ti != si + 1;
        if (!loop) {
            // Only neighbour pairs advance the chain. Odometry then maps the first frame into view
            // ti, and its inverse becomes node ti, so node k is view k. A failed neighbour result
            // still feeds the chain.
            odometry = m * odometry;
            graph.nodes_.emplace_back(odometry.inverse());
        }
        // The closing pair is marked uncertain; confidence is 1 for a converged pair, 0 otherwise.
        graph.edges_.emplace_back(si, ti, m, information, loop, r.converged ? 1.0 : 0.0);
        if (!r.converged)
            a.failures.push_back("views " + std::to_string(si + 1) + " and " + std::to_string(ti + 1) +
                                 " did not align: overlap " + Figure(100.0 * r.overlap, "%.0f") + " %, RMS " +
                                 Figure(r.rms_mm, "%.2f") + " mm, " + Figure(100.0 * r.seen_through, "%.0f") +
                                 " % where the other camera saw through");
        a.pairs.push_back(r);
    }

    const auto t = Clock::now();
    reg::GlobalOptimization(graph, reg::GlobalOptimizationLevenbergMarquardt(),
                            reg::GlobalOptimizationConvergenceCriteria(),
                            reg::GlobalOptimizationOption(o.fine_distance_mm, 0.25, 1.0, 0));
    a.registration_seconds += Since(t);
    // Nodes hold view -> first view; the first view is the reference and stays put.
    const Eigen::Matrix4d anchor = graph.nodes_[0].pose_.inverse();
    for (int i = 0; i < n; ++i)
        a.poses[static_cast<size_t>(i)] = detail::ToPose(anchor * graph.nodes_[static_cast<size_t>(i)].pose_);
    a.total_seconds = Since(start);
    return a;
}

Pose4 PoseFromPointPairs(const std::vector<Point3>& from, const std::vector<Point3>& to)
{
    // Pairs are matched by index up to the shorter list, and all of them are used; fewer than
    // three give the identity.
    const size_t n = std::min(from.size(), to.size());
    if (n < 3)
        return IdentityPose();
    Eigen::Vector3d cf = Eigen::Vector3d::Zero();
    Eigen::Vector3d ct = Eigen::Vector3d::Zero();
    for (size_t i = 0; i < n; ++i) {
        cf += Eigen::Vector3d(from[i][0], from[i][1], from[i][2]);
        ct += Eigen::Vector3d(to[i][0], to[i][1], to[i][2]);
    }
    cf /= static_cast<double>(n);
    ct /= static_cast<double>(n);
    // Cross-covariance of the centred points: the sum of (f - cf)(t - ct)^T.
    Eigen::Matrix3d h = Eigen::Matrix3d::Zero();
    for (size_t i = 0; i < n; ++i)
        h += (Eigen::Vector3d(from[i][0], from[i][1], from[i][2]) - cf) *
             (Eigen::Vector3d(to[i][0], to[i][1], to[i][2]) - ct).transpose();
    const Eigen::JacobiSVD<Eigen::Matrix3d> svd(h, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Eigen::Matrix3d d = Eigen::Matrix3d::Identity();
    // When V U^T is a reflection (determinant below zero), the last axis is flipped so that r is a
    // proper rotation.
    d(2, 2) = (svd.matrixV() * svd.matrixU().transpose()).determinant() < 0.0 ? -1.0 : 1.0;
    const Eigen::Matrix3d r = svd.matrixV() * d * svd.matrixU().transpose();
    Eigen::Matrix4d m = Eigen::Matrix4d::Identity();
    m.topLeftCorner<3, 3>() = r;
    // The translation carries the from-centroid onto the to-centroid: t = ct - R cf.
    m.topRightCorner<3, 1>() = ct - r * cf;
    return detail::ToPose(m);
}

} // namespace orvan::merge
