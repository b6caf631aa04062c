#pragma once
// A calibrated scan's points as a view: every grid cell that holds a point (millimetres in the
// camera frame) with its texture colour.

#include "merge/MergeTypes.h"
#include "scan/ScanData.h"

namespace orvan::merge {

ViewCloud ViewFromScan(const ScanData& scan, const std::string& name);

} // namespace orvan::merge
