#include "cli/Commands.h"

namespace orvan::cli {

// Each command's entry point, defined in its Command<Name>.cpp.
int RunVersion(const Args& args);

std::span<const Command> AllCommands()
{
    static const Command commands[] = {
        {"version", "", "print the program version", RunVersion},
    };
    return commands;
}

} // namespace orvan::cli
