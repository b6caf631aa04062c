#pragma once
// Takes the downloaded setup program out of the update folder before it is started: the file
// is opened once (never through a link), its bytes are hashed as they are copied into a new
// folder that only this user may enter, and that copy is what runs. Nothing that changes in the
// update folder after the check reaches the started program.

#include <string>
#include <string_view>

namespace orvan::update {

enum class SetupCopyOutcome {
    Copied,         // path holds the verified, executable copy
    Missing,        // no file of that name
    NotAFile,       // a link, folder or other non-regular file stands there
    DigestMismatch, // the bytes are not the published ones; the copy is gone again
};

struct SetupCopy {
    SetupCopyOutcome outcome = SetupCopyOutcome::Missing;
    std::string path;
};

// Name of the private folders made in the update folder ("run-" + six random characters).
inline constexpr char kPrivateFolderPrefix[] = "run-";

// Copies update_folder + name into a new private (0700) folder inside update_folder, as an
// owner-only executable (0700), if its SHA-256 matches published_digest (see DigestMatches).
// Private folders of earlier updates are removed first. Throws std::system_error when the
// files cannot be read or written.
SetupCopy CopyVerifiedSetup(const std::string& update_folder, const std::string& name,
                            std::string_view published_digest);

} // namespace orvan::update
