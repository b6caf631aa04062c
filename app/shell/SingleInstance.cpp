/*
 * Takes the scanner's instance lock, or tells the user another run holds it and returns nothing.
 */
#include "app/shell/SingleInstance.h"

namespace orvan {

std::unique_ptr<InstanceLock> TakeScannerInstance(MessageBoxes& boxes, const std::string& folder)
{
    auto lock = std::make_unique<InstanceLock>(kScannerInstanceName, folder);
    if (lock->Held())
        return lock;
    boxes.Ask(MessageKind::Plain, kAlreadyRunning, MessageButtons::Ok);
    return nullptr;
}

} // namespace orvan
