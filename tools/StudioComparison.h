#pragma once
// Compares a calibrated scan of a studio scene (points in millimetres in the camera frame, one
// per grid cell) with the scene's true object:
//  - accuracy: the distance of each point seen on the object from the object's true surface;
//  - the sphere: a sphere fitted to the points seen on the sphere, against its true radius;
//  - coverage: of the object's surface points the camera sees at pixel centres and the laser can
//    light (reached by the sheet, facing it at least a little, inside the sweep), the share with
//    a scanned point within 1 mm.
// Pixels at the object's silhouette (a neighbour sees something else) are left out: their
// cells mix the object with what lies behind it.

#include <cstdint>
#include <string>
#include <vector>

#include "scan/ScanData.h"
#include "tools/CameraStudio.h"

namespace orvan::tools {

struct StudioScanFigures {
    int64_t object_points = 0;    // scanned points in object cells
    double rms_mm = 0.0;          // of their distances to the true surface
    double max_mm = 0.0;
    int64_t sphere_points = 0;
    double sphere_radius_mm = 0.0; // fitted
    double sphere_radius_error = 0.0; // relative: fitted / true - 1
    int64_t lit_surface = 0;       // object pixels the laser can light
    double coverage = 0.0;         // share of those with a point within 1 mm
};

// With coverageMap, also a map of the frame's pixels: 0 not counted, 1 lit surface without a
// point within 1 mm, 2 lit surface with one.
StudioScanFigures CompareStudioScan(const ScanData& scan, const StudioScene& scene,
                                    std::vector<uint8_t>* coverageMap = nullptr);

// Fits a sphere to the points (least squares on the distances); false for fewer than 4 points.
bool FitSphere(const std::vector<TVector3d>& points, TVector3d& centre, double& radius);

std::string FormatStudioFigures(const StudioScanFigures& figures);

} // namespace orvan::tools
