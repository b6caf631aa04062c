#pragma once
// Starts a verified setup program: the desktop opens it with the handler for its type.

#include <string>

namespace orvan::update {

class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;
    // Returns 0 when the program was handed to the desktop, else an errno value.
    virtual int Open(const std::string& path) = 0;
};

} // namespace orvan::update
