#pragma once
// The reporter of the video commands: questions are answered as the command line asked.

#include <string>

#include "cli/TerminalReporter.h"

namespace orvan::cli {

// Answers Yes to every question but the one about allocating the capture file.
class VideoCommandReporter : public TerminalReporter {
public:
    explicit VideoCommandReporter(bool allocate) : TerminalReporter(false, MessageAnswer::Yes), allocate_(allocate) {}
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;

private:
    bool allocate_;
};

} // namespace orvan::cli
