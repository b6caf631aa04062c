#pragma once
// The check that runs when the window is shown: fetch the version file, compare its release
// with the installed one, fill the labels of an available update.

#include <string>

#include "core/Downloader.h"
#include "update/MessageBoxes.h"
#include "update/ScoutSession.h"
#include "update/ScoutView.h"

namespace orvan::update {

enum class CheckOutcome {
    UpToDate,        // the published release is not newer than the installed one
    UpdateAvailable, // labels filled, session.published set
    NoVersionFile,   // the version file did not arrive (warning shown)
    Unreadable,      // the version file arrived but could not be opened (error shown)
    Failed,          // anything else went wrong ("Update Failed" shown)
    Cancelled,       // the user closed the window while the version file came
};

struct CheckResult {
    CheckOutcome outcome = CheckOutcome::Failed;
    std::string detail; // why a check failed, for the terminal; "" otherwise
};

// Fetches (at most kVersionFileMaxBytes, within kVersionFileTimeout_s) and reads the version
// file and shows the boxes of its failures. The version file is deleted again whatever happens.
CheckResult RunVersionCheck(ScoutSession& session, Downloader& downloader, ScoutView& view,
                            MessageBoxes& boxes);

// What the window does after the check: the up-to-date box (also after an unreadable version
// file) and closing; closing without a box after a cancelled one; an available update or a
// failed check leaves the window open.
void FinishVersionCheck(const CheckResult& result, ScoutView& view, MessageBoxes& boxes);

} // namespace orvan::update
