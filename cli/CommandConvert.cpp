#include <cstdio>

#include "cli/Options.h"
#include "session/ScanFileCommands.h"
#include "cli/TerminalReporter.h"

namespace orvan::cli {

int RunConvert(const Args& args)
{
    return WithUsage("convert", [&] {
        const Options options(args, {}, {});
        options.ExpectPositional(2, "an input and an output file (.osc or .omd)");
        const std::string in = options.Positional()[0];
        const std::string out = options.Positional()[1];
        for (const std::string* p : {&in, &out})
            if (KindOfPath(*p) == ScanFileKind::None)
                throw UsageError("\"" + *p + "\" is neither a scan file (.osc) nor a model file (.omd)");
        Scanner scanner;
        TerminalReporter terminal;
        std::string error;
        if (!LoadScanOrModel(in, scanner, terminal, error) || !SaveScanOrModel(out, scanner, terminal, error)) {
            std::fprintf(stderr, "orvan-cli convert: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("wrote %s\n", out.c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
