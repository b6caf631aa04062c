/*
 * Turns the design's pipe-separated filters into Qt's ";;" form and sets up a non-native
 * QFileDialog from a FileDialogRequest. For dialogs that have a typeExtension rule, a
 * filterSelected handler maps the chosen filter back to its 1-based index, then rewrites the name
 * box and the default suffix to match that type. QtFileDialogs runs the prepared dialog modally
 * and returns the first selected path or nothing.
 */
#include "app/shell/FileDialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "session/ExportDialogRules.h"

namespace orvan {

std::string QtFilterText(const std::string& designFilter)
{
    const QStringList parts = QString::fromStdString(designFilter).split(QLatin1Char('|'));
    QStringList filters;
    // Parts are read in name/patterns pairs. "OSC (*.osc)|*.osc|" splits into three parts, so only
    // i=0 makes a pair and the empty part after the final '|' is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        const QString bracketed = QStringLiteral("(") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        // A name already ending in "(*.osc)" stays as it is, "Files" becomes "Files (*.a *.b)",
        // and an empty name becomes just "(*.a *.b)".
        if (!patterns.isEmpty() && !name.endsWith(bracketed))
            name += (name.isEmpty() ? QString() : QStringLiteral(" ")) + bracketed;
        filters << name;
    }
    // A description with no pattern at all ("WAV (*.wav)|") still names the pattern it shows.
    if (filters.isEmpty() && !parts.isEmpty() && !parts[0].isEmpty())
        filters << parts[0];
    return filters.join(QStringLiteral(";;")).toStdString();
}

void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save)
{
    dialog.setWindowTitle(QString::fromStdString(request.title));
    // Qt's own dialog: its name box is reachable for the type-change rule.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(QString::fromStdString(QtFilterText(request.filter)));
    if (!request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (!request.folder.empty())
        dialog.setDirectory(QString::fromStdString(request.folder));
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension).remove(0, 1));
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromStdString(request.fileName));
    if (request.typeExtension == nullptr)
        return;
    // This is the object name of the name box in Qt's own dialog; when it is not found the pointer
    // is null, and the handler checks for that.
    auto* nameBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QStringList filters = dialog.nameFilters();
    const auto typeExtension = request.typeExtension;
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, nameBox, filters, typeExtension](const QString& filter) {
                         // indexOf gives a 0-based position, so +1 makes it 1-based for the rule;
                         // a filter text not in the captured list gives -1 + 1 = 0.
                         const int index = static_cast<int>(filters.indexOf(filter)) + 1;
                         const std::optional<std::string_view> extension = typeExtension(index);
                         if (nameBox != nullptr)
                             nameBox->setText(QString::fromStdString(
                                 NameBoxAfterTypeChange(nameBox->text().toStdString(), extension)));
                         // A name typed without extension gets the chosen type's on accepting.
                         if (extension)
                             dialog.setDefaultSuffix(QString::fromUtf8(
                                 extension->data() + 1, static_cast<qsizetype>(extension->size() - 1)));
                     });
}

std::optional<std::string> QtFileDialogs::Open(const FileDialogRequest& request)
{
    return Run(request, false);
}

std::optional<std::string> QtFileDialogs::Save(const FileDialogRequest& request)
{
    return Run(request, true);
}

// The dialog lives on the stack with parent_ as its parent; a cancel, or an accept with no
// selection, gives nullopt.
std::optional<std::string> QtFileDialogs::Run(const FileDialogRequest& request, bool save)
{
    QFileDialog dialog(parent_);
    PrepareFileDialog(dialog, request, save);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

} // namespace orvan
