#pragma once
// The window's file dialogs behind one small interface, so that tests hand in the path. Filters
// are written as the design gives them: "Name (*.a)|*.a|Other (*.b)|*.b|".

#include <optional>
#include <string>
#include <string_view>

class QFileDialog;
class QWidget;

namespace orvan {

struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string fileName;         // the name box's first text
    std::string defaultExtension; // added when the name has none (".obj"); "" adds nothing
    std::string folder;           // where the dialog starts; "" is the current folder
    // Save dialogs whose type list changes the name box's extension: the index (1-based) to
    // extension rule of the dialog; nullptr leaves the name alone.
    std::optional<std::string_view> (*typeExtension)(int filterIndex) = nullptr;
    bool confirmOverwrite = true;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<std::string> Open(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> Save(const FileDialogRequest& request) = 0;
};

// "OSC (*.osc)|*.osc|OMD (*.omd)|*.omd|" as Qt writes it: "OSC (*.osc);;OMD (*.omd)". Qt reads
// the patterns from the last brackets of each entry, so a description that does not end in its
// own patterns keeps its text and gets them added: "Files (osc,omd)|*.osc;*.omd" becomes
// "Files (osc,omd) (*.osc *.omd)".
std::string QtFilterText(const std::string& designFilter);

// Sets up a dialog for the request: title, filters, start folder, name box, the default suffix
// and the type-change rule. Run shows what this prepares; tests drive it without exec().
void PrepareFileDialog(QFileDialog& dialog, const FileDialogRequest& request, bool save);

class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    std::optional<std::string> Open(const FileDialogRequest& request) override;
    std::optional<std::string> Save(const FileDialogRequest& request) override;

private:
    std::optional<std::string> Run(const FileDialogRequest& request, bool save);
    QWidget* parent_;
};

} // namespace orvan
