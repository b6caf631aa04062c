#pragma once
// "VersionScout --check": the same check without a window, for administrators and scripts.

#include <ostream>

#include "core/Downloader.h"
#include "update/ScoutSession.h"

namespace orvan::update {

// Exit codes of the terminal check.
inline constexpr int kExitUpToDate = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitUpdateAvailable = 10;

// Runs the check, writes the outcome to out (up to date, or the release and notice of an
// update) and every failure text to err, and returns the exit code. An unreadable version file
// is a failure here: a script must not take it for "up to date". A plain http server earns a
// warning on err first.
int RunTerminalCheck(ScoutSession& session, Downloader& downloader, std::ostream& out, std::ostream& err);

} // namespace orvan::update
