#pragma once
// One scanner per user: the first start takes the instance lock; a second start is told
// "ORVAN 3D Scanner is Already Running" and ends.

#include <memory>
#include <string>

#include "app/shell/MessageBoxes.h"
#include "platform/instance/InstanceLock.h"

namespace orvan {

inline constexpr const char* kAlreadyRunning = "ORVAN 3D Scanner is Already Running";

// The lock for this run, or nullptr after the box when another scanner holds it.
std::unique_ptr<InstanceLock> TakeScannerInstance(MessageBoxes& boxes,
                                                  const std::string& folder = InstanceLockFolder());

} // namespace orvan
