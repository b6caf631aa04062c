#pragma once
// What the update checker holds while its window is open.

#include <cstdint>
#include <string>

#include "update/VersionFile.h"

namespace orvan::update {

struct ScoutSession {
    std::string data_folder;   // the scanner's data folder, ending in "/"
    std::string server;        // base address of the maker's web server
    int32_t installed_release; // build component of this program's version
    VersionFile published;     // the version file of the last check
};

// data_folder + "update/": where both downloads land.
inline std::string UpdateFolder(const ScoutSession& session)
{
    return session.data_folder + "update/";
}

} // namespace orvan::update
