#include "cli/Commands.h"

namespace orvan::cli {

// Each command's entry point, defined in its Command<Name>.cpp.
int RunVersion(const Args& args);
int RunDesktop(const Args& args);

std::span<const Command> AllCommands()
{
    static const Command commands[] = {
        {"version", "", "print the program version", RunVersion},
        {"desktop", "register|unregister [--yes|--no] [--lib-dir DIR]",
         "register or unregister the scan and model file types with the desktop", RunDesktop},
    };
    return commands;
}

} // namespace orvan::cli
