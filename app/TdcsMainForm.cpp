#include "app/TdcsMainForm.h"

#include <cerrno>
#include <malloc.h>
#include <exception>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QThread>
#include <QTimer>

#include "Version.h"
#include "app/ViewPanel.h"
#include "app/files/FileCommands.h"
#include "app/pages/AdjustPage.h"
#include "app/pages/FormatPage.h"
#include "app/pages/MainPage.h"
#include "app/shell/DataFolder.h"
#include "app/shell/LanguageSwitch.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/NativeArguments.h"
#include "app/shell/ProgressPanel.h"
#include "app/shell/SplashScreen.h"
#include "app/shell/StatusLineLabel.h"
#include "app/shell/UserGuide.h"
#include "app/shell/ViewMenu.h"
#include "app/shell/WebAddresses.h"
#include "app/shell/WindowLayout.h"
#include "app/shell/WindowReporter.h"
#include "app/video/Acquisition.h"
#include "app/windows/CreditsForm.h"
#include "app/windows/DiagnosticsForm.h"
#include "app/windows/DocumentsForm.h"
#include "app/windows/ImportantNoteForm.h"
#include "core/SystemError.h"
#include "platform/desktop/DlLibraryLoader.h"
#include "platform/process/ProcessPriorityPosix.h"
#include "scan/ScanFileKind.h"
#include "session/LanguageChoice.h"
#include "session/ScanRecovery.h"
#include "session/SessionEvent.h"
#include "session/ScannerLifecycle.h"
#include "session/TextureCommands.h"
#include "session/UnsavedWork.h"

namespace orvan {

namespace {

class SystemPriority : public ProcessPriority {
public:
    bool Set(PriorityLevel level, std::string& error) override
    {
        return platform::SetProcessPriority(static_cast<platform::ProcessPriorityLevel>(level), error);
    }
};

const char* const kPageNames[] = {
    QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Main"),   QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Camera"),
    QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Player"), QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Configure"),
    QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Scan"),   QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Format"),
    QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Adjust")};

const char* const kStatusCaptions[] = {QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Frame Size"),
                                       QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Application Status"),
                                       QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Application Messages"),
                                       QT_TRANSLATE_NOOP("orvan::TdcsMainForm", "Mouse Position")};

std::string VersionText()
{
    return std::to_string(ORVAN_VERSION_MAJOR) + "." + std::to_string(ORVAN_VERSION_MINOR) + "  Build " +
           std::to_string(ORVAN_VERSION_BUILD);
}

} // namespace

TdcsMainForm::TdcsMainForm(AppContext& context, QWidget* parent)
    : TdcsMainForm(context, ShellServices{}, parent)
{
}

TdcsMainForm::TdcsMainForm(AppContext& context, const ShellServices& services, QWidget* parent)
    : QWidget(parent), context_(context), services_(services)
{
    setObjectName("TdcsMainForm");
    setWindowTitle(kMainCaption);
    if (services_.dialogs == nullptr) {
        ownDialogs_ = std::make_unique<QtFileDialogs>(this);
        services_.dialogs = ownDialogs_.get();
    }
    if (services_.desktop == nullptr) {
        ownDesktop_ = std::make_unique<QtDesktopActions>();
        services_.desktop = ownDesktop_.get();
    }
    if (services_.libraries == nullptr) {
        ownLibraries_ =
            std::make_unique<platform::DlLibraryLoader>(platform::DlLibraryLoader::DesktopLibraryFolders());
        services_.libraries = ownLibraries_.get();
    }
    if (services_.priority == nullptr) {
        ownPriority_ = std::make_unique<SystemPriority>();
        services_.priority = ownPriority_.get();
    }
    if (!services_.diagnostics)
        services_.diagnostics = &ReadDiagnosticsFacts;

    Scanner& scanner = context_.scanner;
    sound_ = std::make_unique<AlertSound>(scanner, context_.sound);
    context_.alertSound = sound_.get();
    // The session's events reach the listeners on the window's thread.
    scanner.events.SetExecutor([this](std::function<void()> work) {
        if (QThread::currentThread() == thread())
            work();
        else
            QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    });
    lifecycle_ = std::make_unique<ScannerLifecycle>(scanner, context_.reporter, *sound_);
    language_ = std::make_unique<LanguageSwitch>();

    toolArea_ = new QWidget(this);
    pages_ = new QTabWidget(toolArea_);
    pages_->setObjectName("PageControl");
    CreatePages();
    Acquisition* acquisition = Acquisition::Of(this);
    // After the acquisition's own answers, as the pages' state comes before the window's layout.
    listening_ = std::make_unique<SessionListening>(
        scanner.events, [this](const SessionNotice& notice) { OnSessionEvent(notice); });
    lifecycle_->SetVideo(&acquisition->source(), &acquisition->workflow().session);
    // "Surface" chosen during a running scan pauses it first.
    if (auto* format = findChild<FormatPage*>())
        connect(format, &FormatPage::pauseScanRequested, this, [acquisition] { acquisition->workflow().session.PauseScan(); });
    toolButton_ = new QPushButton(toolArea_);
    toolButton_->setObjectName("ToolAreaButton");
    toolButton_->setFlat(true);
    connect(toolButton_, &QPushButton::clicked, this, &TdcsMainForm::ToggleToolArea);

    scrollBox_ = new QScrollArea(this);
    scrollBox_->setObjectName("ViewScrollBox");
    scrollBox_->setFrameShape(QFrame::NoFrame);
    scrollBox_->setWidgetResizable(false);
    scrollContent_ = new QWidget;
    scrollBox_->setWidget(scrollContent_);
    views_ = new ViewPanel(scrollContent_);
    context_.views = views_;
    views_->SetVideoView(Acquisition::Of(this)->Display());
    progress_ = new ProgressPanel(this);

    for (size_t i = 0; i < status_.size(); ++i) {
        status_[i] = new StatusLineLabel(this);
        status_[i]->setObjectName(QStringLiteral("Status%1").arg(i + 1));
    }
    for (QFrame*& separator : separators_) {
        separator = new QFrame(this);
        separator->setFrameShape(QFrame::VLine);
        separator->setFrameShadow(QFrame::Sunken);
    }
    if (auto* window = dynamic_cast<WindowReporter*>(&context_.reporter)) {
        window->Attach(status_, progress_);
        window->SetOnProgressEnd([this] { context_.scanner.view.ViewDirty = true; });
    }

    FileCommandHooks hooks;
    hooks.stopVideo = [this] { StopVideo(); };
    hooks.modelTexture = [this] { return ModelTextureForExport(context_.scanner); };
    hooks.setCancelEnabled = [this](bool on) { progress_->CancelButton()->setEnabled(on); };
    hooks.stateChanged = [this] { RefreshFromSession(); };
    hooks.grabLargeView = [this] { return views_->LargeView()->grab().toImage(); };
    files_ = std::make_unique<FileCommands>(context_, *services_.dialogs, std::move(hooks));

    ViewMenuHooks menuHooks;
    menuHooks.layout = [this] { LayoutMainWindow(); };
    menuHooks.raiseProgress = [this] { progress_->raise(); };
    menuHooks.videoFullScreen = [this](bool on) { SetVideoFullScreen(on); };
    menuHooks.altHeld = [] { return QApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier); };
    viewMenu_ = new ViewMenu(context_, *sound_, *services_.dialogs, std::move(menuHooks), this);
    views_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(views_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { viewMenu_->popup(views_->mapToGlobal(at)); });

    CreateAuxiliaryWindows();
    ConnectMainPage();
    // Escape leaves either full screen mode; it is live only while one of them is on.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &TdcsMainForm::LeaveFullScreen);
    CreateMenuBar();
    Retranslate();
    setMinimumSize(MinimumWindowSize());
    // The pages finish scans and apply edits without the window hearing of it: the caption
    // looks at the session a few times a second.
    auto* captionTimer = new QTimer(this);
    connect(captionTimer, &QTimer::timeout, this, &TdcsMainForm::UpdateCaption);
    captionTimer->start(250);
    resize(1024, 720);
    LayoutMainWindow();
}

TdcsMainForm::~TdcsMainForm()
{
    listening_.reset();
    context_.scanner.events.SetExecutor({});
    if (context_.views == views_)
        context_.views = nullptr;
}

void TdcsMainForm::CreatePages()
{
    mainPage_ = new MainPage(context_);
    pages_->addTab(mainPage_, QString());
    auto* acquisition = new Acquisition(context_, MakeWindowVideoSource(), this);
    pages_->addTab(acquisition->Camera(), QString());
    pages_->addTab(acquisition->Player(), QString());
    pages_->addTab(acquisition->Configure(), QString());
    pages_->addTab(acquisition->Scan(), QString());
    connect(pages_, &QTabWidget::currentChanged, acquisition, &Acquisition::MainPageSelected);
    pages_->addTab(new FormatPage(context_), QString());
    pages_->addTab(new AdjustPage(context_), QString());
    pages_->setTabVisible(3, false);
    pages_->setTabVisible(6, false);
}

void TdcsMainForm::CreateAuxiliaryWindows()
{
    documents_ = new DocumentsForm(this);
    credits_ = new CreditsForm(this);
    importantNote_ = new ImportantNoteForm(*services_.libraries, context_.reporter, this);
    diagnostics_ = new DiagnosticsForm(this);
}

QSize TdcsMainForm::MinimumWindowSize()
{
    return {800, 560};
}

// The menu bar's own texts, translated in its context.
#define MENU_TEXT(text) QT_TRANSLATE_NOOP("orvan::MainMenuBar", text)

void TdcsMainForm::CreateMenuBar()
{
    menuBar_ = new MainMenuBar(this);
    MainMenuBar* bar = menuBar_;
    MainPage* page = mainPage_;
    Acquisition* acquisition = Acquisition::Of(this);

    QMenu* file = bar->FileMenu();
    bar->AddButtonItem(file, MENU_TEXT("Open Scan..."), page->OpenScan(), QKeySequence::Open);
    file->addMenu(bar->RecentMenu());
    bar->SetRecentFiles([this] { return files_->RecentFiles(); },
                        [this](const std::string& path) { files_->OpenRecent(path); });
    bar->AddButtonItem(file, MENU_TEXT("Save Scan..."), page->SaveScan(), QKeySequence::Save);
    bar->AddCommandItem(file, MENU_TEXT("Save Model..."), [this] { files_->SaveModel(); });
    bar->AddButtonItem(file, MENU_TEXT("Export..."), page->ExportScan(), QKeySequence(Qt::CTRL | Qt::Key_E));
    bar->AddButtonItem(file, MENU_TEXT("Image Capture..."), page->ImageCapture());
    file->addSeparator();
    bar->AddButtonItem(file, MENU_TEXT("Exit"), page->Exit(), QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* view = bar->ViewMenu();
    for (QAction* action :
         {viewMenu_->SwitchViewPanels(), viewMenu_->PictureInPicture(), viewMenu_->ActualVideoSize()})
        bar->AddSharedAction(view, action);
    view->addSeparator();
    bar->AddSharedAction(view, viewMenu_->FullScreenWithMenu());
    bar->AddSharedAction(view, viewMenu_->FullScreenVideo());
    view->addSeparator();
    bar->AddCommandItem(view, MENU_TEXT("Show or Hide the Tool Area"), [this] { ToggleToolArea(); });

    QMenu* scan = bar->ScanMenu();
    if (acquisition != nullptr) {
        ScanSessionPage* scanPage = acquisition->Scan();
        const ScanPage& state = acquisition->workflow().session.page;
        // The video item carries its button's caption ("Video On", "Video Off"). One button starts,
        // pauses and resumes a scan: "Start Scan" starts or resumes, "Pause Scan" pauses.
        bar->AddButtonItem(scan, "", acquisition->Camera()->VideoButton());
        scan->addSeparator();
        bar->AddButtonItem(scan, MENU_TEXT("Reset"), scanPage->ResetButton());
        bar->AddButtonItem(scan, MENU_TEXT("Grab Texture"), scanPage->GrabTextureButton());
        bar->AddButtonItem(scan, MENU_TEXT("Start Scan"), scanPage->StartButton(), {},
                           [&state] { return state.StartButton.caption != "Pause Scan"; });
        bar->AddButtonItem(scan, MENU_TEXT("Pause Scan"), scanPage->StartButton(), {},
                           [&state] { return state.StartButton.caption == "Pause Scan"; });
        bar->AddButtonItem(scan, MENU_TEXT("Finish Scan"), scanPage->FinishButton());
    }
    if (auto* adjust = findChild<AdjustPage*>()) {
        scan->addSeparator();
        bar->AddButtonItem(scan, MENU_TEXT("Undo"), adjust->UndoButton(), QKeySequence::Undo);
    }

    QMenu* help = bar->HelpMenu();
    bar->AddCommandItem(
        help, MENU_TEXT("User Guide"), [this] { OpenUserGuide(); }, QKeySequence(Qt::Key_F1));
    bar->AddButtonItem(help, MENU_TEXT("Quick Start"), page->QuickStart());
    bar->AddButtonItem(help, MENU_TEXT("Documents"), page->Documents());
    help->addSeparator();
    bar->AddButtonItem(help, MENU_TEXT("Check for Updates"), page->CheckForUpdates());
    bar->AddButtonItem(help, MENU_TEXT("Diagnostics"), page->Diagnostics());
    bar->AddButtonItem(help, MENU_TEXT("Important Note"), page->ImportantNote());
    bar->AddButtonItem(help, MENU_TEXT("Credits"), page->Credits());
}

#undef MENU_TEXT

void TdcsMainForm::ConnectMainPage()
{
    MainPage* page = mainPage_;
    connect(page->OpenScan(), &QPushButton::clicked, this, [this] { files_->OpenScan(); });
    connect(page->SaveScan(), &QPushButton::clicked, this, [this] { files_->SaveScan(); });
    connect(page->ExportScan(), &QPushButton::clicked, this, [this] { files_->ExportScan(); });
    connect(page->ImageCapture(), &QPushButton::clicked, this, [this] { files_->ImageCapture(); });
    connect(page->Exit(), &QPushButton::clicked, this, &QWidget::close);
    connect(page->Language(), &QComboBox::activated, this, &TdcsMainForm::ChooseLanguage);
    connect(page->Priority(), &QComboBox::activated, this, &TdcsMainForm::ChoosePriority);
    connect(page->Documents(), &QPushButton::clicked, documents_, &QWidget::show);
    connect(page->Credits(), &QPushButton::clicked, credits_, &QWidget::show);
    connect(page->QuickStart(), &QPushButton::clicked, this, &TdcsMainForm::OpenQuickStart);
    connect(page->Online(), &QPushButton::clicked, this, &TdcsMainForm::OpenHomePage);
    connect(page->Forum(), &QPushButton::clicked, this, &TdcsMainForm::OpenForum);
    connect(page->Diagnostics(), &QPushButton::clicked, this, &TdcsMainForm::ShowDiagnostics);
    connect(page->ImportantNote(), &QPushButton::clicked, importantNote_, &QDialog::exec);
    connect(page->CheckForUpdates(), &QPushButton::clicked, this, &TdcsMainForm::CheckForUpdates);
}

void TdcsMainForm::FormCreate(const QStringList& arguments, StartupProgress* splash)
{
    Scanner& scanner = context_.scanner;
    Reporter& reporter = context_.reporter;
    auto step = [splash](const char* text, int percent) {
        if (splash != nullptr)
            splash->Step(tr(text), percent);
    };
    setWindowTitle(kMainCaption);
    for (QLabel* label : status_)
        label->setText(QStringLiteral(" "));

    views_->SetPipPosition(0.01, 0.01);

    if (context_.dataFolder.empty())
        context_.dataFolder = UserDataFolder();
    if (context_.programFolder.empty())
        context_.programFolder = RunningProgramFolder();

    step(QT_TR_NOOP("Initializing"), 10);
    step(QT_TR_NOOP("Loading User Settings"), 15);
    lifecycle_->Start(context_.dataFolder);
    step(QT_TR_NOOP("Initializing Form"), 20);

    mainPage_->FillLists();
    language_->Apply(StartLanguage(scanner.settings));
    std::string ignored; // a start under a raised nice value cannot lower it; it stays
    services_.priority->Set(PriorityLevel::Normal, ignored);
    priorityItem_ = 0;
    pages_->setTabVisible(3, false);
    pages_->setTabVisible(6, false);
    viewMenu_->UpdateChecks();

    step(QT_TR_NOOP("Starting OpenGL Context Creation"), 25);
    reporter.ShowStatus(StatusField::AppStatus, " Starting OpenGL Context Creation");
    reporter.ShowStatus(StatusField::AppStatus, " OpenGL Context Created");

    setWindowState(windowState() | Qt::WindowMaximized);
    LayoutMainWindow();

    step(QT_TR_NOOP("Initializing Application Variables"), 35);
    step(QT_TR_NOOP("Setting Up Video"), 40);

    fileToOpen_ = arguments.isEmpty() ? std::string()
                                      : CommandLineFile(NativeArgument(arguments.first()), reporter);
    // Only regular files: a pipe planted under a picture's name would hold the start for good.
    const QString logoPath = QString::fromStdString(context_.dataFolder + "data/.vl");
    views_->SetVideoLogo(QFileInfo(logoPath).isFile() ? QImage(logoPath, "JPEG") : QImage());
    const QString globePath = QString::fromStdString(context_.dataFolder + "data/igi");
    if (QFileInfo(globePath).isFile())
        mainPage_->ShowPicture(globePath);
    mainPage_->SetHomePageHint(QString::fromStdString(WebAddressesFor(context_.programFolder).homePage));
}

void TdcsMainForm::FormShow(StartupProgress* splash)
{
    Scanner& scanner = context_.scanner;
    if (!toolExpanded_)
        ToggleToolArea();
    pages_->setCurrentIndex(0);
    scanner.video.ViewArrangement = 1;
    scanner.modelPages.texture.FormShown = true;
    // A scan the last run could not finish comes first: opening a file would remove its journal.
    if (OfferScanRecovery(scanner, context_.reporter)) {
        RefreshFromSession();
    } else if (!fileToOpen_.empty()) {
        const bool scan = KindOfPath(fileToOpen_) == ScanFileKind::Scan;
        if (splash != nullptr)
            splash->Step((scan ? tr("Loading OSC File ") : tr("Loading OMD File ")) +
                             QString::fromStdString(fileToOpen_),
                         55);
        files_->OpenScanPath(fileToOpen_);
    }
    if (splash != nullptr)
        splash->Step(tr("Starting ORVAN 3D Scanner Version ") + QString::fromStdString(VersionText()), 100);
    context_.reporter.Pause(600);
    if (splash != nullptr)
        splash->Finish();
    scanner.view.ViewDirty = true;
    RefreshFromSession();
    context_.reporter.Tell(MessageKind::Information, kImportantNoteText);
}

bool TdcsMainForm::ConfirmClose()
{
    // Unsaved work is offered for saving first; else the plain close question.
    if (!files_->MayClose(kCloseQuestion))
        return false;
    try {
        ShutdownScanner();
    } catch (const std::exception&) {
        context_.reporter.Tell(MessageKind::Error, "Closing Application Generated Runtime Errors");
    }
    return true;
}

void TdcsMainForm::ShutdownScanner()
{
    lifecycle_->Shutdown();
}

void TdcsMainForm::StopVideo()
{
    lifecycle_->StopVideo();
    // Frames the source queued before it stopped belong to no scan any more.
    Acquisition* acquisition = Acquisition::Of(this);
    acquisition->DropQueuedFrames();
    acquisition->Refresh();
}

void TdcsMainForm::OnSessionEvent(const SessionNotice& notice)
{
    switch (notice.event) {
    case SessionEvent::VideoSizeChanged:
    case SessionEvent::LayoutChanged:
        // Video On and Finish Scan also show pages ("Adjust"): the tabs follow the session too.
        if (viewMenu_ != nullptr)
            RefreshFromSession();
        break;
    case SessionEvent::ScanFinished:
        UpdateCaption();
        break;
    case SessionEvent::SaveRequested:
        if (!Acquisition::Of(this)->SavesToItsOwnPath())
            files_->SaveScan();
        break;
    case SessionEvent::MemoryReleased:
        // Free heap pages go back to the system. The window catches up with its events when the
        // command returns to the event loop: a pass here drew the whole window once more, before
        // the model it was waiting for was ready.
        malloc_trim(0);
        break;
    case SessionEvent::VideoStopped:
    case SessionEvent::SteppingStopped:
        break;
    }
}

void TdcsMainForm::closeEvent(QCloseEvent* event)
{
    if (lifecycle_->ShutDown() || ConfirmClose())
        event->accept();
    else
        event->ignore();
}

void TdcsMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutMainWindow();
}

void TdcsMainForm::ToggleToolArea()
{
    toolExpanded_ = !toolExpanded_;
    pages_->setVisible(toolExpanded_);
    for (QFrame* separator : separators_)
        separator->setVisible(toolExpanded_);
    toolButton_->setIcon(style()->standardIcon(toolExpanded_ ? QStyle::SP_TitleBarShadeButton
                                                             : QStyle::SP_TitleBarUnshadeButton));
    LayoutMainWindow();
}

void TdcsMainForm::LayoutMainWindow()
{
    if (menuBar_ == nullptr)
        return; // still being built: the constructor lays the window out at its end
    const Scanner& scanner = context_.scanner;
    views_->SetArrangement(scanner.video.ViewArrangement);
    views_->SetPipHidden(scanner.display.PipHidden);
    WindowLayoutInput in;
    in.width = width();
    in.height = height();
    menuBar_->setVisible(!videoFullScreen_);
    in.menuHeight = videoFullScreen_ ? 0 : menuBar_->sizeHint().height();
    in.toolAreaExpanded = toolExpanded_;
    in.expandedToolHeight = pages_->sizeHint().height() + 3;
    in.actualVideoSize = scanner.display.ActualVideoSize;
    in.frameWidth = scanner.scan.FrameWidth;
    in.frameHeight = scanner.scan.FrameHeight;
    const WindowLayoutResult out = orvan::LayoutMainWindow(in);
    menuBar_->setGeometry(out.menuBar);
    toolArea_->setGeometry(out.toolArea);
    pages_->setGeometry(out.pages);
    toolButton_->setGeometry(out.toolArea.width() / 2 - 12, toolExpanded_ ? 0 : 1, 24, 18);
    toolButton_->raise();
    escape_->setEnabled(videoFullScreen_ || windowFlags().testFlag(Qt::FramelessWindowHint));
    QRect box = out.scrollBox;
    if (videoFullScreen_)
        box = rect();
    scrollBox_->setGeometry(box);
    const QSize viewport = scrollBox_->viewport()->size();
    scrollContent_->resize(std::max(viewport.width(), out.viewPanel.right() + 1),
                           std::max(viewport.height(), out.viewPanel.bottom() + 1));
    views_->setGeometry(videoFullScreen_ ? QRect(QPoint(0, 0), box.size()) : out.viewPanel);
    for (size_t i = 0; i < status_.size(); ++i)
        status_[i]->setGeometry(out.statusLabels[i]);
    for (size_t i = 0; i < separators_.size(); ++i)
        separators_[i]->setGeometry(out.separators[i], out.statusLabels[0].top() + 2, 2,
                                    kStatusLineHeight - 4);
    const QSize panel = progress_->sizeHint().expandedTo(QSize(420, 0));
    progress_->setGeometry(box.left() + (box.width() - panel.width()) / 2,
                           box.top() + (box.height() - panel.height()) / 2, panel.width(), panel.height());
    progress_->raise();
}

void TdcsMainForm::RefreshFromSession()
{
    const Scanner& scanner = context_.scanner;
    UpdateCaption();
    pages_->setTabVisible(3, scanner.video.controls.ConfigureTabVisible);
    pages_->setTabVisible(6, scanner.video.controls.AdjustTabVisible);
    viewMenu_->UpdateChecks();
    LayoutMainWindow();
}

void TdcsMainForm::UpdateCaption()
{
    const Scanner& scanner = context_.scanner;
    // "*" first: the session holds a scan or model edits that no file has yet.
    const QString caption = (HasUnsavedWork(scanner) ? QStringLiteral("*") : QString()) +
                            QString::fromStdString(scanner.video.controls.WindowCaption);
    if (caption != windowTitle())
        setWindowTitle(caption);
}

void TdcsMainForm::SetVideoFullScreen(bool on)
{
    videoFullScreen_ = on;
    toolArea_->setVisible(!on);
    for (QLabel* label : status_)
        label->setVisible(!on);
    for (QFrame* separator : separators_)
        separator->setVisible(!on && toolExpanded_);
    if (on) {
        views_->SetArrangement(2);
        showFullScreen();
    } else {
        views_->SetArrangement(context_.scanner.video.ViewArrangement);
        showMaximized();
    }
    LayoutMainWindow();
}

void TdcsMainForm::LeaveFullScreen()
{
    if (videoFullScreen_)
        viewMenu_->FullScreenVideo()->trigger();
    else if (windowFlags().testFlag(Qt::FramelessWindowHint))
        viewMenu_->FullScreenWithMenu()->trigger();
}

void TdcsMainForm::ChooseLanguage(int item)
{
    language_->Apply(
        orvan::ChooseLanguage(item, language_->Current(), context_.scanner.settings, context_.reporter));
}

void TdcsMainForm::ChoosePriority(int item)
{
    const PriorityLevel shown = orvan::ChoosePriority(static_cast<PriorityLevel>(item), context_.scanner,
                                                      *services_.priority, context_.reporter);
    priorityItem_ = static_cast<int>(shown);
    mainPage_->Priority()->setCurrentIndex(priorityItem_);
}

void TdcsMainForm::OpenUrl(const std::string& url)
{
    if (!services_.desktop->OpenUrl(url))
        context_.reporter.Tell(MessageKind::Warning, kAddressNotOpened + url);
}

void TdcsMainForm::OpenUserGuide()
{
    const std::string guide =
        UserGuideAddress(context_.programFolder, WebAddressesFor(context_.programFolder).userGuide);
    if (services_.desktop->OpenUrl(guide))
        context_.reporter.ShowStatus(StatusField::AppMessage, kUserGuideOpened + guide);
    else
        context_.reporter.ShowStatus(StatusField::AppMessage, kUserGuideNotOpened + guide);
}

void TdcsMainForm::OpenQuickStart()
{
    OpenUrl(WebAddressesFor(context_.programFolder).quickStart);
}
void TdcsMainForm::OpenHomePage()
{
    OpenUrl(WebAddressesFor(context_.programFolder).homePage);
}
void TdcsMainForm::OpenForum()
{
    OpenUrl(WebAddressesFor(context_.programFolder).forum);
}

void TdcsMainForm::ShowDiagnostics()
{
    try {
        diagnostics_->ShowFacts(services_.diagnostics());
        diagnostics_->show();
        diagnostics_->raise();
    } catch (const std::exception&) {
        context_.reporter.Tell(MessageKind::Error, "Diagnostics Panel Could Not Be Opened");
    }
}

void TdcsMainForm::CheckForUpdates()
{
    try {
        // The update checker speaks the scanner's language.
        std::vector<std::string> arguments;
        if (language_->Current() == InterfaceLanguage::Dutch)
            arguments = {"--language", "nl"};
        if (const int error =
                services_.desktop->StartProgram(context_.programFolder + "VersionScout", arguments))
            ShowSystemError(context_.reporter, error);
    } catch (const std::exception&) {
        context_.reporter.Tell(MessageKind::Error, "Update Check Could Not Be Started");
    }
}

QLabel* TdcsMainForm::StatusLabel(StatusField field) const
{
    const int index = static_cast<int>(field) - 1;
    return index >= 0 && index < 4 ? status_[static_cast<size_t>(index)] : nullptr;
}

void TdcsMainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    QWidget::changeEvent(event);
}

void TdcsMainForm::Retranslate()
{
    for (int i = 0; i < pages_->count() && i < 7; ++i)
        pages_->setTabText(i, tr(kPageNames[i]));
    // The design captions stay until the first report.
    for (size_t i = 0; i < status_.size(); ++i) {
        const QString text = status_[i]->text();
        for (const char* caption : kStatusCaptions)
            if (text.isEmpty() || text == QLatin1String(caption) ||
                text == QCoreApplication::translate("orvan::TdcsMainForm", caption))
                status_[i]->setText(tr(kStatusCaptions[i]));
    }
    toolButton_->setToolTip(tr("Show or Hide the Tool Area"));
    if (auto* window = dynamic_cast<WindowReporter*>(&context_.reporter))
        window->RetranslateStatus();
}

} // namespace orvan
