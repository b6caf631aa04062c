// orvan-cli: the scanner's core without a window.

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/Commands.h"
#include "platform/memory/HugePages.h"

namespace {

void PrintHelp(std::FILE* out)
{
    std::fprintf(out, "usage: orvan-cli COMMAND [ARGUMENTS]\n\ncommands:\n");
    for (const auto& c : orvan::cli::AllCommands())
        std::fprintf(out, "  %-10s %s\n", c.name, c.summary);
    std::fprintf(out, "\n'orvan-cli COMMAND --help' describes one command.\n");
}

} // namespace

int main(int argc, char** argv)
{
    using namespace orvan::cli;
    orvan::UseHugePagesForLargeBlocks();
    if (argc < 2) {
        PrintHelp(stderr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintHelp(stdout);
        return kExitOk;
    }
    if (name == "--version")
        return AllCommands().front().run({});
    for (const auto& c : AllCommands()) {
        if (name != c.name)
            continue;
        Args args(argv + 2, argv + argc);
        for (const auto& a : args) {
            if (a == "--help" || a == "-h") {
                std::printf("usage: orvan-cli %s %s\n\n%s\n", c.name, c.usage, c.summary);
                return kExitOk;
            }
        }
        try {
            return c.run(args);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orvan-cli %s: %s\n", c.name, e.what());
            return kExitFailure;
        }
    }
    std::fprintf(stderr, "orvan-cli: unknown command '%s'\n\n", name.c_str());
    PrintHelp(stderr);
    return kExitUsage;
}
