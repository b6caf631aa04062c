#include "app/shell/DesktopActions.h"

#include <cerrno>

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace orvan {

bool QtDesktopActions::OpenUrl(const std::string& url)
{
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
}

int QtDesktopActions::StartProgram(const std::string& path)
{
    const QFileInfo program(QString::fromStdString(path));
    if (!program.exists())
        return ENOENT;
    if (!program.isExecutable())
        return EACCES;
    return QProcess::startDetached(program.absoluteFilePath(), {}) ? 0 : ENOEXEC;
}

} // namespace orvan
