#pragma once
// Opens a verified setup program with the desktop's handler for its type (xdg-open).

#include "update/InstallerLauncher.h"

namespace orvan::update {

class DesktopLauncher : public InstallerLauncher {
public:
    int Open(const std::string& path) override;
};

} // namespace orvan::update
