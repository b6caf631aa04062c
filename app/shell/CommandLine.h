#pragma once
// The scanner's own command line options: "--help" and "--version" print and end the program,
// an option the program does not know ends it with an error, and the rest (a file to open, a
// scripted scan, a snapshot) is left to the window and the automation commands.

#include <string>

#include <QStringList>

namespace orvan {

enum class CommandLineRequest {
    Window,  // start the window (with a file, a scripted scan or a snapshot)
    Help,    // print the usage on standard output, exit 0
    Version, // print the version on standard output, exit 0
    Invalid, // print the text on standard error, exit kCommandLineUsageError
};

inline constexpr int kCommandLineUsageError = 2;

struct CommandLineCheck {
    CommandLineRequest request = CommandLineRequest::Window;
    std::string text; // what to print for Help, Version and Invalid
};

// arguments: the command line without the program name. Qt's own options ("-platform", ...)
// must already be taken out (QApplication does) unless only Help and Version are asked about:
// then strict is false and unknown options pass.
CommandLineCheck CheckCommandLine(const QStringList& arguments, bool strict = true);

std::string CommandLineUsage();
std::string VersionLine();

} // namespace orvan
