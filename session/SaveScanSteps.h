#pragma once
// "Save Scan" after its dialog: the status texts around the save and the report of a save that
// did not happen. A scan file for ".osc" and ".OSC", a model file for ".omd" and ".OMD"; any
// other spelling saves nothing and says why.

#include <string>
#include <string_view>

#include "core/Reporter.h"
#include "session/Scanner.h"

namespace orvan {

inline constexpr const char* kSaveScanTitle = "Save Scan";
inline constexpr const char* kSaveScanFilter = "OSC (*.osc)|*.osc|OMD (*.omd)|*.omd|";
inline constexpr const char* kNothingToSave = "Nothing To Save";
inline constexpr const char* kFileSaveFailed = "File Save Failed";
inline constexpr const char* kSaveCompleted = "Save Completed ";
inline constexpr std::string_view kScanExtension = ".osc";
inline constexpr const char* kSaveModelTitle = "Save Model";
inline constexpr const char* kSaveModelFilter = "OMD (*.omd)|*.omd|OSC (*.osc)|*.osc|";
inline constexpr std::string_view kModelExtension = ".omd";

// A name typed without any extension gets the chosen type's (a scan file's by default):
// "myscan" -> "myscan.osc". A name with an extension, right or wrong, stays as it is.
std::string WithSaveExtension(const std::string& path, std::string_view extension = kScanExtension);

// Without a grid "Nothing To Save" goes to the message field and false comes back: no dialog.
bool CanSaveScan(const Scanner& scanner, Reporter& reporter);

// Saves to the chosen path (WithSaveExtension of it). The application status shows "Saving OSC
// File to: <path>" then "Saved OSC File to: <path>" (OMD for a model file) and the message field
// "Save Completed " when the file was written; otherwise "Not Saved: " and the reason, with a
// warning box when the name was refused (a failed write has shown the writer's own box). The 3D
// view is not drawn during the save; "Cancel" is cleared afterwards.
bool SaveScanPath(Scanner& scanner, const std::string& chosenPath, Reporter& reporter);

} // namespace orvan
