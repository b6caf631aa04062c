#pragma once
// Every text the update checker shows, exactly as the user sees it (blanks included).

namespace orvan::update {

// Window and labels.
inline constexpr char kWindowCaption[] = "ORVAN Update";
inline constexpr char kApplicationTitle[] = "quillmar Update";
inline constexpr char kHeadlineLabel[] = "ORVAN Update Available";
inline constexpr char kReleaseLabel[] = "Application Package Release";
inline constexpr char kNoticeLabel[] = "Notices";
inline constexpr char kUpdateButton[] = "Update";

// Label texts built from the version file.
inline constexpr char kReleasePrefix[] = "Applications Package Update Release ";
inline constexpr char kReleaseSuffix[] = " (ALPHA)";
inline constexpr char kNoticePrefix[] = "Notices: ";
inline constexpr char kNoNotice[] = "-1";

// Notice label during the update.
inline constexpr char kUpdateStarted[] = "Updated Started";
inline constexpr char kDownloadStarted[] = "Download Started";
inline constexpr char kDownloadingUpdate[] = "Downloading Update";
inline constexpr char kDownloadCompleted[] = "Download Completed";
inline constexpr char kDownloadCancelled[] = "Download Cancelled";
inline constexpr char kCancelButton[] = "Cancel";

// Printed by the terminal check before anything else when the server is plain http.
inline constexpr char kPlainHttpWarning[] =
    "Warning: the server address is plain http; anyone on the way can change the version file "
    "and the setup program. Use an https address.";

// Message boxes.
inline constexpr char kNoConnection[] =
    "Update Check Could Not Proceed. Please Make Sure that this Machine is Connected to the internet";
inline constexpr char kVersionFileIoError[] = "I/O Error Version Check";
inline constexpr char kUpToDate[] = "The Latest Version of ORVAN V1 is Present on this Machine";
inline constexpr char kUpdateFailed[] = "Update Failed";
inline constexpr char kCloseScanner[] = "Please Close ORVAN Before Updating";
inline constexpr char kDownloadFailed[] = "Download of Update Failed";
inline constexpr char kInstallFileNotFound[] = "Install File Not Found";
inline constexpr char kFailedToConnect[] = "Failed To Connect";
inline constexpr char kFailedToDownload[] = "Failed To Download Update";
inline constexpr char kErrorCodePrefix[] = "Update Failed. Error Code ";

} // namespace orvan::update
