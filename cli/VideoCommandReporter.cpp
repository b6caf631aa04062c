#include "cli/VideoCommandReporter.h"

namespace orvan::cli {

MessageAnswer VideoCommandReporter::Ask(MessageKind kind, const std::string& text, MessageButtons buttons)
{
    if (text.rfind("File Allocation of", 0) == 0 && !allocate_) {
        TerminalReporter::Ask(MessageKind::Plain, text + " (no: --prealloc not given)", MessageButtons::Ok);
        return MessageAnswer::No;
    }
    return TerminalReporter::Ask(kind, text, buttons);
}

} // namespace orvan::cli
