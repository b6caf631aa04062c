#pragma once
// One running copy per user: a program holds an advisory lock on a file named after it in the
// user's runtime folder for as long as it runs. The scanner holds the lock named after its main
// window; the update checker asks whether someone holds it. The lock goes with the process, so
// a crash never leaves a stale one behind.

#include <string>

namespace orvan {

// The name the scanner's lock goes by.
inline constexpr char kScannerInstanceName[] = "TdcsMainForm";

// $XDG_RUNTIME_DIR/orvan/, or else <temp>/orvan-<uid>/, or else the user's cache folder's
// orvan/ ($XDG_CACHE_HOME or ~/.cache): private to the user (created 0700, and refused when it
// is a link or belongs to someone else or others may write into it). "" when none can be had.
std::string InstanceLockFolder();

class InstanceLock {
public:
    // Takes the lock name in folder (default: InstanceLockFolder()). Held() tells whether it
    // was free: false when another process (or another InstanceLock) holds it.
    explicit InstanceLock(const std::string& name, const std::string& folder = InstanceLockFolder());
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    // Lets the lock go before the object ends.
    void Release();

private:
    int fd_ = -1;
};

// True while some process holds the lock name in folder.
bool IsInstanceRunning(const std::string& name, const std::string& folder = InstanceLockFolder());

} // namespace orvan
