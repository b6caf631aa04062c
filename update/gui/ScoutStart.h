#pragma once
// What VersionScout works out before it shows its window or runs its terminal check.

#include <string>

#include "update/ScoutSession.h"
#include "update/ScoutSettings.h"

namespace orvan::update {

// The scanner's data folder: the user's documents folder (else the home folder) followed by
// "ORVAN3DScanner/".
std::string ScannerDataFolder();

// The session for this run: data folder, installed release from the program's version, the
// server from the command line, the settings file in program_folder, or the maker's address,
// and the setup program's size limit from the settings file. Returns false with error when the
// settings file names an address that is not http(s) or a limit that is not a size.
bool StartSession(const ScoutOptions& options, const std::string& program_folder, ScoutSession& session,
                  std::string& error);

} // namespace orvan::update
