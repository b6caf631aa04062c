#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <utility>

#include "cli/Commands.h"
#include "cli/Options.h"
#include "platform/desktop/DlLibraryLoader.h"
#include "core/PurgeComponents.h"

namespace orvan::cli {
namespace {

enum class OverwriteAnswer { Ask, Yes, No };

int AnswerOverwrite(const char* question, void* context)
{
    const auto answer = *static_cast<OverwriteAnswer*>(context);
    if (answer != OverwriteAnswer::Ask)
        return answer == OverwriteAnswer::Yes;
    std::fprintf(stderr, "%s [y/N] ", question);
    std::string reply;
    std::getline(std::cin, reply);
    return !reply.empty() && (reply[0] == 'y' || reply[0] == 'Y');
}

} // namespace

// Registers or unregisters the four desktop integration libraries by loading each one and
// calling its entry point, as an installer does.
int RunDesktop(const Args& args)
{
    return WithUsage("desktop", [&] {
        const Options options(args, {"lib-dir"}, {"yes", "no"});
        options.ExpectPositional(1, "register or unregister");
        const std::string action = options.Positional().front();
        if (action != "register" && action != "unregister")
            throw UsageError("expected register or unregister, not '" + action + "'");

        std::vector<std::string> folders;
        if (auto dir = options.Value("lib-dir"))
            folders.push_back(*dir);
        for (std::string& folder : platform::DlLibraryLoader::DesktopLibraryFolders())
            folders.push_back(std::move(folder));
        platform::DlLibraryLoader loader(folders);

        OverwriteAnswer answer = options.Flag("yes")  ? OverwriteAnswer::Yes
                                 : options.Flag("no") ? OverwriteAnswer::No
                                 : isatty(STDIN_FILENO) ? OverwriteAnswer::Ask
                                                        : OverwriteAnswer::No;
        int failures = 0;
        for (const char* file : kShellExtensionFiles) {
            const auto result = action == "register"
                                    ? loader.Call(file, "DllRegisterServer", AnswerOverwrite, &answer)
                                    : loader.Call(file, "DllUnregisterServer");
            if (!result) {
                std::fprintf(stderr, "%s: library or entry point not found\n", file);
                ++failures;
            } else if (*result != 0) {
                std::fprintf(stderr, "%s: %s failed (0x%08x)\n", file, action.c_str(),
                             static_cast<unsigned>(*result));
                ++failures;
            } else {
                std::printf("%s: %s\n", file, action == "register" ? "registered" : "unregistered");
            }
        }
        return failures == 0 ? kExitOk : kExitFailure;
    });
}

} // namespace orvan::cli
