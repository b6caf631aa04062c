#pragma once
// The surface: a triangle list built from the grid. Index i describes triangle i in every array;
// the list ends at the first SurfColumn entry equal to NoValueInt.

#include <cstdint>

#include "core/LargeBlockAllocator.h"
#include "core/Vector3d.h"

namespace orvan {

struct Surface {
    int32_t SurfCapacity = 0;
    Plane<TVector3d> SurfVertA;
    Plane<TVector3d> SurfVertB;
    Plane<TVector3d> SurfVertC;
    Plane<TVector3d> SurfNormal; // unit face normal
    Plane<TTexCoord> SurfTexA;
    Plane<TTexCoord> SurfTexB;
    Plane<TTexCoord> SurfTexC;
    Plane<int32_t> SurfColumn; // grid x of the cell the triangle was built from
};

} // namespace orvan
