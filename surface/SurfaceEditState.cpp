#include "surface/SurfaceEditState.h"

namespace orvan {

void ResetSoftenHistory(SurfaceEditState& state)
{
    state.SoftenHistory = EmptySoftenHistory();
}

} // namespace orvan
