#pragma once
// The scanner's main window: the tool area with the pages at the top, the view panel in the
// middle and the status line at the bottom. It draws the session's state and forwards the
// user's events to it; the scan logic lives below, in the session layer.
//
// Life cycle: the constructor builds the widgets; FormCreate runs the start-up (data folder,
// settings, lists, command line) while the splash shows its steps; FormShow opens the file named
// on the command line and shows the Important Note; closing asks first and then runs
// ShutdownScanner, which stops the video and saves the settings. The steps themselves are the
// session's (session/ScannerLifecycle.h).

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <QWidget>

#include "app/AppContext.h"
#include "app/shell/DesktopActions.h"
#include "app/shell/FileDialogs.h"
#include "app/windows/DiagnosticsFacts.h"
#include "core/PurgeComponents.h"
#include "session/AlertSound.h"
#include "session/PriorityChoice.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QShortcut;
class QTabWidget;

namespace orvan {

class CreditsForm;
class DiagnosticsForm;
class DocumentsForm;
class FileCommands;
class ImportantNoteForm;
class LanguageSwitch;
class MainMenuBar;
class MainPage;
class ProgressPanel;
class ScannerLifecycle;
class StartupProgress;
class ViewMenu;
class ViewPanel;
class SessionListening;
struct SessionNotice;

inline constexpr const char* kCloseQuestion = " Close ORVAN 3D Scanner, ALPHA Version?";
inline constexpr const char* kImportantNoteText =
    "Important Note: ALPHA Version. This Product is in a Development Phase. No Warranty of any kind. Please "
    "Check for Updates and Website Regularly";

inline constexpr const char* kAddressNotOpened =
    "No Program Could Open This Address. Please Open It in Your Web Browser: ";
inline constexpr const char* kUserGuideOpened = "User Guide Opened: ";
inline constexpr const char* kUserGuideNotOpened =
    "The User Guide Could Not Be Opened. Please Open It by Hand: ";

// What the window asks of the outside world; tests hand in fakes. Unset members get the real
// thing (Qt dialogs, the desktop, dlopen, the system's priority, this machine's facts).
struct ShellServices {
    FileDialogs* dialogs = nullptr;
    DesktopActions* desktop = nullptr;
    LibraryLoader* libraries = nullptr;
    ProcessPriority* priority = nullptr;
    std::function<DiagnosticsFacts()> diagnostics;
};

class TdcsMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TdcsMainForm(AppContext& context, QWidget* parent = nullptr);
    TdcsMainForm(AppContext& context, const ShellServices& services, QWidget* parent = nullptr);
    ~TdcsMainForm() override;

    // The start-up of the window; arguments are the command line without the program name.
    void FormCreate(const QStringList& arguments, StartupProgress* splash = nullptr);
    void FormShow(StartupProgress* splash = nullptr);
    // Everything the program holds is let go, and the settings are saved.
    void ShutdownScanner();
    // The close question; true when the window may close (after ShutdownScanner).
    bool ConfirmClose();

    void LayoutMainWindow();
    void ToggleToolArea();
    bool ToolAreaExpanded() const { return toolExpanded_; }
    // The session's state into the window: caption, page tabs, views.
    void RefreshFromSession();
    // The caption from the session: its text, with "*" first while work is unsaved.
    void UpdateCaption();

    // The page control: "Main", "Camera", "Player", "Configure", "Scan", "Format", "Adjust".
    QTabWidget* Pages() const { return pages_; }
    ViewPanel* Views() const { return views_; }
    QLabel* StatusLabel(StatusField field) const;
    MainPage* Main() const { return mainPage_; }
    ViewMenu* ContextMenu() const { return viewMenu_; }
    MainMenuBar* MenuBar() const { return menuBar_; }
    ProgressPanel* Progress() const { return progress_; }
    QScrollArea* ScrollBox() const { return scrollBox_; }
    QFrame* Separator(int i) const { return separators_[static_cast<size_t>(i)]; }
    QPushButton* ToolAreaButton() const { return toolButton_; }
    FileCommands& Files() const { return *files_; }
    AlertSound& Sound() const { return *sound_; }
    DocumentsForm* Documents() const { return documents_; }
    CreditsForm* Credits() const { return credits_; }
    ImportantNoteForm* ImportantNote() const { return importantNote_; }
    DiagnosticsForm* Diagnostics() const { return diagnostics_; }

    // The file named on the command line, when one is to be opened at show.
    const std::string& FileToOpen() const { return fileToOpen_; }

    // The "Main" page's buttons.
    void ChooseLanguage(int item);
    void ChoosePriority(int item);
    void OpenQuickStart();
    void OpenHomePage();
    void OpenForum();
    void ShowDiagnostics();
    void CheckForUpdates();
    // F1: the installed user guide, else its web page; the status line says when neither opens.
    void OpenUserGuide();

    // The smallest size at which every page, the view and the status line still fit.
    static QSize MinimumWindowSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreatePages();
    void CreateAuxiliaryWindows();
    void CreateMenuBar();
    void ConnectMainPage();
    void LeaveFullScreen();
    // Stops the camera or the player (before a file opens) and draws the pages without it.
    void StopVideo();
    // The window's answers to the session: the layout, the caption, "Save Scan", the heap.
    void OnSessionEvent(const SessionNotice& notice);
    void OpenUrl(const std::string& url);
    void SetVideoFullScreen(bool on);
    void Retranslate();

    AppContext& context_;
    // The real services, made for those the caller left unset.
    std::unique_ptr<FileDialogs> ownDialogs_;
    std::unique_ptr<DesktopActions> ownDesktop_;
    std::unique_ptr<LibraryLoader> ownLibraries_;
    std::unique_ptr<ProcessPriority> ownPriority_;
    ShellServices services_;

    std::unique_ptr<AlertSound> sound_;
    std::unique_ptr<SessionListening> listening_;
    std::unique_ptr<ScannerLifecycle> lifecycle_;
    std::unique_ptr<FileCommands> files_;
    std::unique_ptr<LanguageSwitch> language_;

    QWidget* toolArea_ = nullptr;
    QPushButton* toolButton_ = nullptr;
    QTabWidget* pages_ = nullptr;
    MainPage* mainPage_ = nullptr;
    QScrollArea* scrollBox_ = nullptr;
    QWidget* scrollContent_ = nullptr;
    ViewPanel* views_ = nullptr;
    ProgressPanel* progress_ = nullptr;
    ViewMenu* viewMenu_ = nullptr;
    MainMenuBar* menuBar_ = nullptr;
    QShortcut* escape_ = nullptr;
    std::array<QLabel*, 4> status_{};
    std::array<QFrame*, 3> separators_{};
    DocumentsForm* documents_ = nullptr;
    CreditsForm* credits_ = nullptr;
    ImportantNoteForm* importantNote_ = nullptr;
    DiagnosticsForm* diagnostics_ = nullptr;

    bool toolExpanded_ = false;
    bool videoFullScreen_ = false;
    int priorityItem_ = 0;
    std::string fileToOpen_;
};

} // namespace orvan
