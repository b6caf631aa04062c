#pragma once
// The window's file dialogs behind one small interface, so that tests hand in the path. Filters
// are written as the design gives them: "Name (*.a)|*.a|Other (*.b)|*.b|".

#include <optional>
#include <string>

class QWidget;

namespace orvan {

struct FileDialogRequest {
    std::string title;
    std::string filter;
    std::string fileName;         // the name box's first text
    std::string defaultExtension; // added when the name has none (".obj"); "" adds nothing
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

// "OSC (*.osc)|*.osc|OMD (*.omd)|*.omd|" as Qt writes it: "OSC (*.osc);;OMD (*.omd)". A
// description without its pattern in brackets gets it added.
std::string QtFilterText(const std::string& designFilter);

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
