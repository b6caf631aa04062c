#include "cli/Commands.h"

namespace orvan::cli {

// Each command's entry point, defined in its Command<Name>.cpp.
int RunVersion(const Args& args);
int RunMotor(const Args& args);

std::span<const Command> AllCommands()
{
    static const Command commands[] = {
        {"version", "", "print the program version", RunVersion},
        {"motor",
         "detect|run [--trains N] [--direction 1|2] [--delay-ms D] [--train-size S] [--settle-ms T] "
         "[--simulate [--attached N] [--error TEXT]]",
         "find the USB I/O device of the sweep motor, or run N step trains on it", RunMotor},
    };
    return commands;
}

} // namespace orvan::cli
