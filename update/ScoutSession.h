#pragma once
// What the update checker holds while its window is open.

#include <cstdint>
#include <string>

#include "update/VersionFile.h"

namespace orvan::update {

// The largest setup program downloaded unless the settings say otherwise.
inline constexpr int64_t kDefaultSetupMaxBytes = int64_t{512} << 20;
// Time limits of the whole downloads: the version file is tiny; the setup program may take a
// slow line a good while.
inline constexpr int64_t kVersionFileTimeout_s = 60;
inline constexpr int64_t kSetupProgramTimeout_s = 3600;

struct ScoutSession {
    std::string data_folder;   // the scanner's data folder, ending in "/"
    std::string server;        // base address of the maker's web server
    int32_t installed_release; // build component of this program's version
    VersionFile published;     // the version file of the last check
    int64_t setup_max_bytes = kDefaultSetupMaxBytes;
};

// data_folder + "update/": where both downloads land.
inline std::string UpdateFolder(const ScoutSession& session)
{
    return session.data_folder + "update/";
}

} // namespace orvan::update
