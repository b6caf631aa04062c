#include "cli/Commands.h"

namespace orvan::cli {

// Each command's entry point, defined in its Command<Name>.cpp.
int RunVersion(const Args& args);
int RunSimulate(const Args& args);
int RunScan(const Args& args);
int RunLines(const Args& args);
int RunCompare(const Args& args);
int RunDemo(const Args& args);
int RunMotor(const Args& args);

std::span<const Command> AllCommands()
{
    static const Command commands[] = {
        {"version", "", "print the program version", RunVersion},
        {"simulate", "OUT_FOLDER [--size WxH] [--frames N] [--object NAME] [--sweep DIR] [--noise SIGMA]\n"
                     "                         [--wobble DEG] [--seed N]",
         "write a synthetic scan: BMP frames, marker file and true depth map", RunSimulate},
        {"scan", "INPUT --markers FILE.mcf --xyz OUT.xyz [--sweep vertical|horizontal]\n"
                 "                     [--band wide|mid|narrow] [--isolation N] [--area X1,Y1,X2,Y2]",
         "scan a folder of BMP frames as a running \"Pre Scan\" session and write its points", RunScan},
        {"lines", "INPUT [--sweep vertical|horizontal] [--isolation N]",
         "print the laser position found in every column (row) of every frame as CSV", RunLines},
        {"compare", "SCAN.xyz TRUTH", "compare scanned points with a true depth map (or scene folder)", RunCompare},
        {"demo", "[--keep FOLDER] [scene options of simulate]",
         "simulate a scene, scan it and compare the result with the truth", RunDemo},
        {"motor",
         "detect|run [--trains N] [--direction 1|2] [--delay-ms D] [--train-size S] [--settle-ms T] "
         "[--simulate [--attached N] [--error TEXT]]",
         "find the USB I/O device of the sweep motor, or run N step trains on it", RunMotor},
    };
    return commands;
}

} // namespace orvan::cli
