#pragma once
// The surface: a triangle list built from the grid. Index i describes triangle i in every array;
// the list ends at the first SurfColumn entry equal to NoValueInt.

#include <cstdint>
#include <vector>

#include "core/Vector3d.h"

namespace orvan {

struct Surface {
    int32_t SurfCapacity = 0;
    std::vector<TVector3d> SurfVertA;
    std::vector<TVector3d> SurfVertB;
    std::vector<TVector3d> SurfVertC;
    std::vector<TVector3d> SurfNormal; // unit face normal
    std::vector<TTexCoord> SurfTexA;
    std::vector<TTexCoord> SurfTexB;
    std::vector<TTexCoord> SurfTexC;
    std::vector<int32_t> SurfColumn; // grid x of the cell the triangle was built from
};

} // namespace orvan
