#include "update/gui/ScoutStart.h"

#include <QDir>
#include <QStandardPaths>

#include "Version.h"

namespace orvan::update {

std::string ScannerDataFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("ORVAN3DScanner")).toStdString() + "/";
}

bool StartSession(const ScoutOptions& options, const std::string& program_folder, ScoutSession& session,
                  std::string& error)
{
    session.data_folder = ScannerDataFolder();
    session.installed_release = ORVAN_VERSION_BUILD;
    session.server = options.server;
    if (session.server.empty()) {
        const std::string settings = program_folder + "/" + kSettingsFileName;
        session.server = ServerFromSettingsFile(settings);
        if (!session.server.empty() && !IsServerAddress(session.server)) {
            error = settings + ": not an http:// or https:// address: \"" + session.server + "\"";
            return false;
        }
    }
    if (session.server.empty())
        session.server = kDefaultServer;
    return true;
}

} // namespace orvan::update
