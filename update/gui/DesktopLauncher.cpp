#include "update/gui/DesktopLauncher.h"

#include <cerrno>

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace orvan::update {

int DesktopLauncher::Open(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file))
        return ENOENT;
    // The desktop gives no reason when it has no handler for the file; say it cannot be run.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file)) ? 0 : ENOEXEC;
}

} // namespace orvan::update
