/*
 * Returns the scanner's data folder, under documents or else home, and the running program's
 * folder, each ending in "/" so callers can append names.
 */
#include "app/shell/DataFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orvan {

std::string UserDataFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("ORVAN3DScanner")).toStdString() + "/";
}

std::string RunningProgramFolder()
{
    return QCoreApplication::applicationDirPath().toStdString() + "/";
}

} // namespace orvan
