// The child of the killed-scan test: a scan session on the synthetic scene, its frames coming at
// a camera's rate, its journal kept in the data folder named as the one argument. Before each
// frame is read, a line "N MS" on standard output tells that N frames have been analysed, at MS
// milliseconds of the steady clock (the machine's monotonic clock, which the test reads too).
// It runs until killed, or to the end of the sweep.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/process/KilledScanSetup.h"

int main(int argc, char** argv)
{
    using namespace orvan;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DATA_FOLDER\n", argv[0]);
        return 2;
    }
    const tools::SyntheticScene scene = tools::BuildScene(testing::KilledScanScene());
    Scanner scanner;
    scanner.acquire.DataFolder = std::string(argv[1]) + "/";
    testing::UseKilledScanMarkers(scanner, scene);

    const auto tell = [](int32_t analysed) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%d %lld\n", analysed, static_cast<long long>(ms));
        // Straight to the pipe, unbuffered: the process may be killed at any moment.
        return n > 0 && ::write(STDOUT_FILENO, line, static_cast<size_t>(n)) == n;
    };
    testing::PacedSceneFrames frames(scene, testing::kKilledScanFrameRate, tell);
    SilentReporter reporter;
    IndicatorSignals indicators;
    ScanRunResult result;
    std::string error;
    if (!RunScanSession(scanner, frames, testing::KilledScanRunOptions(scene, true), reporter, indicators, result,
                        error)) {
        std::fprintf(stderr, "the scan failed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
