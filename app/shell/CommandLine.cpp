/*
 * Builds the usage and version texts and sorts a command line into starting the window, help,
 * version or an invalid option. CheckCommandLine works in a fixed order: a scripted scan or
 * snapshot lets everything pass, then help or version wins over any other argument, and only in
 * strict mode is a leftover dash argument rejected.
 */
#include "app/shell/CommandLine.h"

#include "Version.h"

namespace orvan {

std::string CommandLineUsage()
{
    return "usage: orvan [FILE.osc | FILE.omd]\n"
           "       orvan FILE --render none|points|surface [--output base|live|texture|texture-line]\n"
           "             --snapshot OUT.bmp\n"
           "       orvan --run-scan VIDEO [--markers M.mcf] [--sweep vertical|horizontal]\n"
           "             [--band wide|mid|narrow] [--isolation N] [--first-frame N] [--seconds S]\n"
           "             [--screenshots DIR] [--data-folder DIR] -o OUT.osc\n"
           "\n"
           "Starts the ORVAN 3D Scanner window, opening the scan or model file when one is named.\n"
           "\n"
           "  --render, --output, --snapshot   draw FILE in the 3D view once and save the picture\n"
           "  --run-scan VIDEO                 scan a video file or a camera (such as \"Synthetic\n"
           "                                   Scanner\") through the window's controls and save it\n"
           "  -h, --help                       show this text\n"
           "  --version                        show the program's version\n";
}

std::string VersionLine()
{
    // For example, the numbers 1, 2 and 345 give "orvan 1.2 build 345\n".
    return "orvan " + std::to_string(ORVAN_VERSION_MAJOR) + "." + std::to_string(ORVAN_VERSION_MINOR) +
           " build " + std::to_string(ORVAN_VERSION_BUILD) + "\n";
}

CommandLineCheck CheckCommandLine(const QStringList& arguments, bool strict)
{
    // The automation commands read their own options and report their own mistakes.
    if (arguments.contains(QStringLiteral("--run-scan")) || arguments.contains(QStringLiteral("--snapshot")))
        return {};
    // The first help or version argument wins by its position, so "--version --help" gives
    // Version.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {CommandLineRequest::Help, CommandLineUsage()};
        if (argument == QLatin1String("--version"))
            return {CommandLineRequest::Version, VersionLine()};
    }
    // When not strict, Qt's own options may still be in the list, so unknown options cannot be
    // judged.
    if (!strict)
        return {};
    // The known options have already returned, so any remaining argument that starts with '-'
    // counts as unknown; "-x" is Invalid, while a lone "-" passes.
    for (const QString& argument : arguments)
        if (argument.startsWith(QLatin1Char('-')) && argument != QLatin1String("-"))
            return {CommandLineRequest::Invalid,
                    "orvan: unknown option '" + argument.toStdString() + "'\nTry 'orvan --help'.\n"};
    return {};
}

} // namespace orvan
