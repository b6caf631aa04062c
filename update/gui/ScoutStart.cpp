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
    const std::string settings = ScoutSettingsPath(program_folder);
    const std::string settings_text = SettingsFileText(settings);
    if (session.server.empty()) {
        session.server = ServerFromSettingsText(settings_text);
        if (!session.server.empty() && !IsServerAddress(session.server)) {
            error = settings + ": not an http:// or https:// address: \"" + session.server + "\"";
            return false;
        }
    }
    session.setup_max_bytes = kDefaultSetupMaxBytes;
    if (const std::string limit = SettingFromText(settings_text, "setup_limit_mib"); !limit.empty()) {
        if (!ParseSetupLimit(limit, session.setup_max_bytes, error)) {
            error = settings + ": " + error;
            return false;
        }
    }
    if (session.server.empty())
        session.server = kDefaultServer;
    return true;
}

} // namespace orvan::update
