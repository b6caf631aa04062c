/*
 * Keeps two flags in scanner.unsaved for work no file holds yet and bumps the page revision on
 * each change so the page sees it. The flags count only while a scan grid is allocated, so
 * leftover flags without a grid ask nothing, and they pick one of four Yes/No/Cancel questions.
 */
#include "session/UnsavedWork.h"

#include "session/ScanRecovery.h"
#include "session/Scanner.h"

namespace orvan {

void MarkScanFinished(Scanner& scanner)
{
    scanner.unsaved.ScanUnsaved = true;
    ++scanner.revisions.page;
}

void MarkModelEdited(Scanner& scanner)
{
    // Without an allocated grid there is no model to edit, so the flag stays clear.
    if (!scanner.scan.GridAllocated)
        return;
    scanner.unsaved.ModelEdited = true;
    ++scanner.revisions.page;
}

void MarkWorkSaved(Scanner& scanner)
{
    // A file holds the scan now: its journal is no longer needed for recovery.
    DiscardScanJournal(scanner);
    scanner.unsaved = {};
    ++scanner.revisions.page;
}

bool HasUnsavedWork(const Scanner& scanner)
{
    return scanner.scan.GridAllocated && (scanner.unsaved.ScanUnsaved || scanner.unsaved.ModelEdited);
}

std::string UnsavedWorkQuestion(const Scanner& scanner, UnsavedMoment moment)
{
    if (!HasUnsavedWork(scanner))
        return {};
    // A scan never saved says so even when it was edited afterwards.
    const bool scan = scanner.unsaved.ScanUnsaved;
    if (moment == UnsavedMoment::Closing)
        return scan ? kUnsavedScanClosing : kUnsavedModelClosing;
    return scan ? kUnsavedScanOpening : kUnsavedModelOpening;
}

UnsavedChoice AskAboutUnsavedWork(const Scanner& scanner, Reporter& reporter, UnsavedMoment moment)
{
    const std::string question = UnsavedWorkQuestion(scanner, moment);
    // With no unsaved work nothing is asked, and the caller goes on as after No.
    if (question.empty())
        return UnsavedChoice::Discard;
    switch (reporter.Ask(MessageKind::Confirmation, question, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes: return UnsavedChoice::Save;
    case MessageAnswer::No: return UnsavedChoice::Discard;
    // Cancel and any other answer keep the user where they are.
    default: return UnsavedChoice::Stay;
    }
}

} // namespace orvan
