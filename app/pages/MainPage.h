#pragma once
// The "Main" page: the " File " group (Open Scan, Save Scan, Export Scan, Image Capture, the
// Language and Priority lists, Exit), the "Info" group (Documents, Quick Start, ORVAN Online,
// Forum, Credits, Diagnostics, Important Note), the picture with "    Check for Updates" under
// it, and the version label. The page only shows; the main window connects the buttons.

#include <QWidget>

#include "app/AppContext.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace orvan {

class MainPage : public QWidget {
    Q_OBJECT
public:
    MainPage(AppContext& context, QWidget* parent = nullptr);

    QPushButton* OpenScan() const { return openScan_; }
    QPushButton* SaveScan() const { return saveScan_; }
    QPushButton* ExportScan() const { return exportScan_; }
    QPushButton* ImageCapture() const { return imageCapture_; }
    QPushButton* Exit() const { return exit_; }
    QComboBox* Language() const { return language_; }
    QComboBox* Priority() const { return priority_; }
    QPushButton* Documents() const { return documents_; }
    QPushButton* QuickStart() const { return quickStart_; }
    QPushButton* Online() const { return online_; }
    QPushButton* Forum() const { return forum_; }
    QPushButton* Credits() const { return credits_; }
    QPushButton* Diagnostics() const { return diagnostics_; }
    QPushButton* ImportantNote() const { return importantNote_; }
    QPushButton* CheckForUpdates() const { return checkUpdates_; }
    QLabel* VersionBuild() const { return version_; }

    // The lists as they are filled at start: every item, "English" and "Normal" chosen.
    void FillLists();
    // The picture above "    Check for Updates" (the data folder's globe).
    void ShowPicture(const QString& jpegPath);
    // The hint of "ORVAN Online": the maker's address.
    void SetHomePageHint(const QString& address);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    // The drop-down part is widened to its longest entry when the list is narrower.
    static void WidenDropDown(QComboBox* list);

    AppContext& context_;
    QGroupBox* fileGroup_ = nullptr;
    QGroupBox* infoGroup_ = nullptr;
    QPushButton* openScan_ = nullptr;
    QPushButton* saveScan_ = nullptr;
    QPushButton* exportScan_ = nullptr;
    QPushButton* imageCapture_ = nullptr;
    QPushButton* exit_ = nullptr;
    QComboBox* language_ = nullptr;
    QComboBox* priority_ = nullptr;
    QPushButton* documents_ = nullptr;
    QPushButton* quickStart_ = nullptr;
    QPushButton* online_ = nullptr;
    QPushButton* forum_ = nullptr;
    QPushButton* credits_ = nullptr;
    QPushButton* diagnostics_ = nullptr;
    QPushButton* importantNote_ = nullptr;
    QPushButton* checkUpdates_ = nullptr;
    QLabel* picture_ = nullptr;
    QLabel* version_ = nullptr;
    QString homePage_; // the Online button's tooltip once known
};

} // namespace orvan
