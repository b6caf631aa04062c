#pragma once
// hidapi's functions over a bus of HID nodes in memory, for testing the USB adapter without a
// device. A test program links this in place of the library. Nodes appear and go as the test
// plugs and unplugs them; a node's path may be given to another device later, as the kernel
// does. Every device answers each report with the report itself (its first byte is what the
// adapter checks). Single-threaded use only.

#include <cstdint>
#include <string>
#include <vector>

namespace orvan::testing {

struct FakeHidWrite {
    std::string path;
    uint16_t vendorId;
    std::vector<uint8_t> bytes; // as written, report number first
};

// Forgets every node, open handle and record.
void FakeHidReset();
// A device appears at path (a device there before is gone).
void FakeHidPlug(const std::string& path, uint16_t vendorId, uint16_t productId);
// The device at path goes: its open handles fail from now on.
void FakeHidUnplug(const std::string& path);
// The paths opened so far, in order.
std::vector<std::string> FakeHidOpened();
// The reports that reached a device, in order.
std::vector<FakeHidWrite> FakeHidWritten();

} // namespace orvan::testing
