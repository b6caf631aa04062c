// VersionScout: tells the user whether a newer release of the scanner exists and installs it.
//   VersionScout [--language nl]      the window; the check runs when it is shown
//   VersionScout --check [--server URL]   the check in the terminal; exit 0 up to date,
//                                         10 update available, 1 failure, 2 usage

#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include "platform/http/CurlDownloader.h"
#include "platform/instance/InstanceLock.h"
#include "update/TerminalCheck.h"
#include "update/gui/DesktopLauncher.h"
#include "update/gui/QtMessageBoxes.h"
#include "update/gui/ScoutStart.h"
#include "update/gui/ScoutTranslation.h"
#include "update/gui/TucVersionScoutForm.h"

namespace {

using namespace orvan;
using namespace orvan::update;

int RunCheckMode(const ScoutOptions& options, int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ScoutSession session{};
    std::string error;
    if (!StartSession(options, QCoreApplication::applicationDirPath().toStdString(), session, error)) {
        std::cerr << "VersionScout: " << error << "\n";
        return kExitUsage;
    }
    CurlDownloader downloader;
    return RunTerminalCheck(session, downloader, std::cout, std::cerr);
}

int RunWindowMode(const ScoutOptions& options, int argc, char** argv)
{
    QApplication app(argc, argv);
    const auto translator = InstallScoutLanguage(options.language);
    ScoutSession session{};
    std::string error;
    if (!StartSession(options, QCoreApplication::applicationDirPath().toStdString(), session, error)) {
        std::cerr << "VersionScout: " << error << "\n";
        return kExitUsage;
    }
    CurlDownloader downloader;
    DesktopLauncher launcher;
    UpdateServices services{downloader, launcher, [] { return IsInstanceRunning(kScannerInstanceName); }};
    QtMessageBoxes boxes;
    TucVersionScoutForm form(session, services, boxes);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    ScoutOptions options;
    std::string error;
    if (!ParseScoutArguments(args, options, error)) {
        std::cerr << "VersionScout: " << error
                  << "\nusage: VersionScout [--check] [--server URL] [--language en|nl]\n";
        return kExitUsage;
    }
    return options.mode == ScoutMode::Check ? RunCheckMode(options, argc, argv)
                                            : RunWindowMode(options, argc, argv);
}
