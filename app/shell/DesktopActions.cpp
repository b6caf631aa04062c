#include "app/shell/DesktopActions.h"

#include <cerrno>

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace orvan {

bool QtDesktopActions::OpenUrl(const std::string& url)
{
    const QString address = QString::fromStdString(url);
    // QDesktopServices starts xdg-open and calls that a success even when xdg-open then finds no
    // program for the address. Run it here and read its exit code; while it is still running
    // after a moment, it is showing the address (it waits for some browsers to close).
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(QUrl(address));
    auto* process = new QProcess;
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(opener, {address});
    if (!process->waitForStarted(2000)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(3000)) {
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

int QtDesktopActions::StartProgram(const std::string& path, const std::vector<std::string>& arguments)
{
    const QFileInfo program(QString::fromStdString(path));
    if (!program.exists())
        return ENOENT;
    if (!program.isExecutable())
        return EACCES;
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(program.absoluteFilePath(), list) ? 0 : ENOEXEC;
}

} // namespace orvan
