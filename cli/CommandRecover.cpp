#include <cstdio>
#include <filesystem>

#include "cli/Options.h"
#include "cli/ScanSetup.h"
#include "cli/TerminalReporter.h"
#include "session/ScanFileCommands.h"
#include "session/ScanJournalling.h"
#include "session/ScanRecovery.h"

namespace orvan::cli {

// The scan a killed or crashed session left in its journal, written as a scan or model file.
int RunRecover(const Args& args)
{
    return WithUsage("recover", [&] {
        const Options options(args, {"o"}, {});
        options.ExpectPositional(1, "one input: a scan journal or the data folder that holds one");
        const std::string out = options.Required("o");
        if (KindOfPath(out) == ScanFileKind::None)
            throw UsageError("-o needs a scan file (.osc) or a model file (.omd)");
        std::string journal = options.Positional()[0];
        std::error_code ec;
        if (std::filesystem::is_directory(journal, ec))
            journal = ScanJournalPath(journal + "/");

        Scanner scanner;
        // The working pictures of the recovered texture go to a data folder beside the output.
        const std::filesystem::path data =
            std::filesystem::path(out).parent_path() / ("." + std::filesystem::path(out).filename().string() + ".data");
        std::filesystem::create_directories(data / "data", ec);
        scanner.acquire.DataFolder = data.string() + "/";
        TerminalReporter terminal;
        StatusMutingReporter reporter(terminal);
        ScanJournalContents contents;
        std::string error;
        const bool read = ReadScanJournal(journal, contents, nullptr, error) &&
                          RecoverScan(scanner, journal, reporter, error);
        const bool saved = read && SaveScanOrModel(out, scanner, reporter, error);
        std::filesystem::remove_all(data, ec);
        if (!saved) {
            std::fprintf(stderr, "orvan-cli recover: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("recovered %d frames (%d records%s)\n", contents.Frames, contents.Records,
                    contents.TornTail ? ", a cut-off record at the end dropped" : "");
        std::printf("wrote %s\n", out.c_str());
        return kExitOk;
    });
}

} // namespace orvan::cli
