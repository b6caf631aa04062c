/*
 * Opens the desktop's file dialogs over the given parent and returns the chosen path as a
 * std::string, or nothing when the user cancels.
 */
#include "app/pages/ModelPageDialogs.h"

#include <QFileDialog>

namespace orvan {

std::optional<std::string> QtModelPageDialogs::OpenFile(const QString& title, const QString& filter,
                                                        const QString& folder)
{
    const QString name = QFileDialog::getOpenFileName(parent_, title, folder, filter);
    // The dialog reports a cancel with an empty name.
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtModelPageDialogs::SaveFile(const QString& title, const QString& filter)
{
    const QString name = QFileDialog::getSaveFileName(parent_, title, QString(), filter);
    if (name.isEmpty())
        return std::nullopt;
    return name.toStdString();
}

} // namespace orvan
