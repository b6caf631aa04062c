// orvan: the scanner's window.
//   orvan [FILE.osc|FILE.omd]                  the window, opening FILE when given
//   orvan FILE --render ... --snapshot OUT.bmp  a drawing of FILE (see automation/Snapshot.h)
//   orvan --run-scan VIDEO ... -o OUT.osc      a scripted scan (see automation/RunScan.h)
//   orvan --help | --version

#include <cstdio>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QStringList>

#include "app/TdcsMainForm.h"
#include "app/ViewPanel.h"
#include "app/automation/RunScan.h"
#include "app/automation/Snapshot.h"
#include "app/pages/FormatPage.h"
#include "app/shell/CommandLine.h"
#include "app/shell/MainMenuBar.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/NativeArguments.h"
#include "app/shell/ScannerApplication.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/SplashScreen.h"
#include "app/shell/ViewMenu.h"
#include "app/shell/WindowReporter.h"
#include "app/sound/QtSoundPlayer.h"
#include "platform/memory/HugePages.h"
#include "view/GlFormat.h"
#include "view/ModelView.h"

namespace {

// Prints what the check asks for; the exit code when the program ends here.
std::optional<int> Answer(const orvan::CommandLineCheck& check)
{
    switch (check.request) {
    case orvan::CommandLineRequest::Window:
        return std::nullopt;
    case orvan::CommandLineRequest::Help:
    case orvan::CommandLineRequest::Version:
        std::fputs(check.text.c_str(), stdout);
        return 0;
    case orvan::CommandLineRequest::Invalid:
        std::fputs(check.text.c_str(), stderr);
        return orvan::kCommandLineUsageError;
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    orvan::KeepNativeArguments(argc, argv);
    // --help and --version answer before anything needs a display.
    QStringList raw;
    for (int i = 1; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const auto code = Answer(orvan::CheckCommandLine(raw, false)))
        return *code;
    // The scan grid, the surface and the video frames are large blocks, as in orvan-cli.
    orvan::UseHugePagesForLargeBlocks();
    orvan::SetDefaultGlFormat();
    orvan::ScannerApplication app(argc, argv);
    if (const auto code = orvan::RunSnapshotCommand(argc, argv))
        return *code;
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // Qt has taken its own options out by now: whatever option is left is unknown.
    if (const auto code = Answer(orvan::CheckCommandLine(arguments)))
        return *code;
    // A scripted scan answers every box itself and starts without the start-up file and notes.
    const bool scripted = arguments.contains(QStringLiteral("--run-scan"));
    orvan::QtMessageBoxes windowBoxes;
    orvan::TerminalMessageBoxes terminalBoxes;
    orvan::MessageBoxes& boxes = scripted ? static_cast<orvan::MessageBoxes&>(terminalBoxes) : windowBoxes;
    const auto lock = orvan::TakeScannerInstance(boxes);
    if (!lock)
        return scripted ? 1 : 0; // a script must see that its scan did not run

    auto* splash = new orvan::SplashScreen;
    if (!scripted) {
        splash->show();
        splash->repaint();
        app.processEvents();
    }

    orvan::WindowReporter reporter(boxes);
    app.SetBoxes(&boxes);
    orvan::Scanner scanner;
    orvan::QtSoundPlayer sound;
    orvan::AppContext context{scanner, reporter, sound, {}, {}};
    orvan::TdcsMainForm form(context);
    windowBoxes.SetParent(&form);
    auto* modelView = new orvan::ModelView(context.scanner, context.reporter);
    form.Views()->SetModelView(modelView);
    // Double click and Shift + click on the 3D view work as the context menu's items.
    QObject::connect(modelView, &orvan::ModelView::SwapViewsRequested, form.ContextMenu()->SwitchViewPanels(),
                     &QAction::trigger);
    QObject::connect(modelView, &orvan::ModelView::PipToggleRequested, form.ContextMenu()->PictureInPicture(),
                     &QAction::trigger);
    // Ctrl + drag on the 3D view moves the small panel, as on the video.
    QObject::connect(
        modelView, &orvan::ModelView::PipMoveRequested, form.Views(), [views = form.Views()](QPoint d) {
            if (views->width() > 0 && views->height() > 0)
                views->SetPipPosition(views->PipLeft() + static_cast<double>(d.x()) / views->width(),
                                      views->PipTop() + static_cast<double>(d.y()) / views->height());
        });
    // The 3D view's own items ("Reset View") join the menu bar's View menu.
    form.MenuBar()->ViewMenu()->addSeparator();
    for (QAction* action : modelView->ContextMenu()->actions())
        form.MenuBar()->AddSharedAction(form.MenuBar()->ViewMenu(), action);
    if (auto* format = form.findChild<orvan::FormatPage*>())
        QObject::connect(format, &orvan::FormatPage::resetViewRequested, modelView,
                         &orvan::ModelView::ResetView);
    form.FormCreate(scripted ? QStringList{} : arguments, splash);
    if (scripted) {
        delete splash;
        form.ToggleToolArea(); // the pages show, as after a normal start
        return *orvan::RunScanFromCommandLine(QApplication::arguments(), form);
    }
    form.showMaximized();
    form.FormShow(splash);
    delete splash;
    return app.exec();
}
