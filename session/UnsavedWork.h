#pragma once
// Whether the session holds work that no file has yet: a finished scan not saved, or a model
// edited (Adjust "Apply", texture changes) since it was opened or saved. The caption marks it,
// and closing the window or opening another file offers to save it first.

#include <string>

#include "core/Reporter.h"

namespace orvan {

struct Scanner;

struct UnsavedWork {
    bool ScanUnsaved = false; // "Finish Scan" made a scan that no file holds
    bool ModelEdited = false; // the model changed since it was opened or saved
};

void MarkScanFinished(Scanner& scanner);
void MarkModelEdited(Scanner& scanner);
// After a save or an open: the session matches a file again.
void MarkWorkSaved(Scanner& scanner);
bool HasUnsavedWork(const Scanner& scanner);

// When the question comes up.
enum class UnsavedMoment { Closing, OpeningFile };
// What the user chose: save first, go on without saving, or stay where they are.
enum class UnsavedChoice { Save, Discard, Stay };

inline constexpr const char* kUnsavedScanClosing =
    "The Finished Scan Has Not Been Saved. Save It Before Closing?";
inline constexpr const char* kUnsavedModelClosing =
    "The Edited Model Has Not Been Saved. Save It Before Closing?";
inline constexpr const char* kUnsavedScanOpening =
    "The Finished Scan Has Not Been Saved. Save It Before Opening Another File?";
inline constexpr const char* kUnsavedModelOpening =
    "The Edited Model Has Not Been Saved. Save It Before Opening Another File?";

// The question for the scanner's unsaved work, "" when there is none.
std::string UnsavedWorkQuestion(const Scanner& scanner, UnsavedMoment moment);

// Asks the Yes/No/Cancel question when there is unsaved work (Yes saves, No goes on, Cancel
// stays); without unsaved work it asks nothing and goes on.
UnsavedChoice AskAboutUnsavedWork(const Scanner& scanner, Reporter& reporter, UnsavedMoment moment);

} // namespace orvan
