#pragma once
// The "ORVAN 3D" property page of a scan or model file: a "Preview" tab with the file's
// thumbnail and a "Stats" tab with its header values.

#include <QWidget>

#include "shellext/FileProperties.h"

class QLabel;
class QTabWidget;
class QTextEdit;

namespace orvan::shellext {

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(QString filePath, QWidget* parent = nullptr);

    // Appends one line to the Stats text. style: 0 regular, 1 bold, 2 italic, 3 underlined.
    void AddStatLine(const QString& text, const QColor& colour, int size, int style);

    QTabWidget* Tabs() const { return tabs_; }
    QLabel* PreviewPicture() const { return image1_; }
    QTextEdit* StatsText() const { return richEdit1_; }
    bool ShowsThumbnail() const { return showsThumbnail_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadFile();

    QString filePath_;
    bool loaded_ = false;
    bool showsThumbnail_ = false;
    QTabWidget* tabs_ = nullptr;
    QLabel* previewFileLabel_ = nullptr;
    QLabel* statsFileLabel_ = nullptr;
    QLabel* image1_ = nullptr;
    QTextEdit* richEdit1_ = nullptr;
};

} // namespace orvan::shellext
