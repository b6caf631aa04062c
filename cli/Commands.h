#pragma once
// The commands of orvan-cli. Each is one function in its own Command<Name>.cpp, taking the
// arguments after the command name and returning the process exit code.

#include <span>
#include <string>
#include <vector>

namespace orvan::cli {

using Args = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;   // one line: arguments and options
    const char* summary; // what it does
    int (*run)(const Args& args);
};

std::span<const Command> AllCommands();

// Exit codes shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1; // the job failed (bad input file, write error, ...)
inline constexpr int kExitUsage = 2;   // wrong arguments

} // namespace orvan::cli
