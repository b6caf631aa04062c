#include "surface/FaceNormals.h"

namespace orvan {

void ComputeFaceNormals(Surface& s)
{
    s.NormalsSoftened = false;
}

} // namespace orvan
