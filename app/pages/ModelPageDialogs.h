#pragma once
// The file choices of the model pages ("Load Texture", "Save Texture", the background picture)
// behind one small interface, so tests hand in paths where a user would pick them.

#include <optional>
#include <string>

class QString;
class QWidget;

namespace orvan {

class ModelPageDialogs {
public:
    virtual ~ModelPageDialogs() = default;
    // A file to open, or none when cancelled. filter is in the "Name (*.ext);;..." form.
    virtual std::optional<std::string> OpenFile(const QString& title, const QString& filter,
                                                const QString& folder) = 0;
    // A file to save to, or none when cancelled.
    virtual std::optional<std::string> SaveFile(const QString& title, const QString& filter) = 0;
};

// The file dialogs of the desktop.
class QtModelPageDialogs : public ModelPageDialogs {
public:
    explicit QtModelPageDialogs(QWidget* parent) : parent_(parent) {}
    std::optional<std::string> OpenFile(const QString& title, const QString& filter,
                                        const QString& folder) override;
    std::optional<std::string> SaveFile(const QString& title, const QString& filter) override;

private:
    QWidget* parent_;
};

} // namespace orvan
