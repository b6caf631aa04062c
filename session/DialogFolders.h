#pragma once
// Where the scan, model and export dialogs start: the "scans" folder of the data folder (made
// when first needed), then the folder of the last file chosen in any of them during the run.

#include <string>

namespace orvan {

inline constexpr const char* kScansFolderName = "scans";

struct DialogFolders {
    std::string lastUsed; // ends with '/'; "" until a file was chosen
};

// dataFolder + "scans/" (dataFolder ends with '/').
std::string ScansFolder(const std::string& dataFolder);

// The folder the next dialog starts in: the last one used while it still exists, else the
// scans folder, made here if missing. "" when neither can be had (the dialog's own default).
std::string DialogStartFolder(const DialogFolders& folders, const std::string& dataFolder);

// Remembers the folder of a chosen file.
void RememberDialogChoice(DialogFolders& folders, const std::string& chosenPath);

} // namespace orvan
