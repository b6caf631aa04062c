// The scanner's command line: --help and --version answer and end the program, an unknown
// option is an error, and file names and the automation commands go on to the window.

#include <QProcess>

#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"

namespace orvan {
namespace {

TEST(CommandLine, HelpVersionAndUnknownOptions)
{
    const struct {
        QStringList arguments;
        CommandLineRequest request;
    } cases[] = {
        {{}, CommandLineRequest::Window},
        {{"scan.osc"}, CommandLineRequest::Window},
        {{"--help"}, CommandLineRequest::Help},
        {{"-h"}, CommandLineRequest::Help},
        {{"scan.osc", "--version"}, CommandLineRequest::Version},
        {{"--bogus"}, CommandLineRequest::Invalid},
        {{"scan.osc", "-x"}, CommandLineRequest::Invalid},
        // The automation commands check their own options.
        {{"--run-scan", "Synthetic Scanner", "--seconds", "3", "-o", "a.osc"}, CommandLineRequest::Window},
        {{"scan.osc", "--render", "points", "--snapshot", "a.bmp"}, CommandLineRequest::Window},
    };
    for (const auto& c : cases) {
        const CommandLineCheck check = CheckCommandLine(c.arguments);
        EXPECT_EQ(check.request, c.request) << c.arguments.join(' ').toStdString();
    }
    EXPECT_EQ(CheckCommandLine({"--bogus"}).text, "orvan: unknown option '--bogus'\nTry 'orvan --help'.\n");
    // Before Qt has taken its own options out only help and version are answered.
    EXPECT_EQ(CheckCommandLine({"-platform", "offscreen"}, false).request, CommandLineRequest::Window);
    EXPECT_NE(CommandLineUsage().find("--run-scan VIDEO"), std::string::npos);
}

#ifdef ORVAN_PROGRAM
struct ProgramRun {
    int exitCode;
    QString out, err;
};

ProgramRun RunScanner(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(ORVAN_PROGRAM), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The program itself: no window, no file named "--help".
TEST(CommandLine, TheProgramPrintsUsageAndVersion)
{
    const ProgramRun help = RunScanner({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QStringLiteral("usage: orvan"))) << help.out.toStdString();
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    const ProgramRun version = RunScanner({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("orvan "))) << version.out.toStdString();
    const ProgramRun unknown =
        RunScanner({QStringLiteral("--bogus"), QStringLiteral("-platform"), QStringLiteral("offscreen")});
    EXPECT_EQ(unknown.exitCode, kCommandLineUsageError);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown option '--bogus'")))
        << unknown.err.toStdString();
}
#endif

} // namespace
} // namespace orvan
