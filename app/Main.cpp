// orvan: the scanner's window.

#include <QStringList>

#include "app/TdcsMainForm.h"
#include "app/ViewPanel.h"
#include "app/automation/Snapshot.h"
#include "app/shell/MessageBoxes.h"
#include "app/shell/ScannerApplication.h"
#include "app/shell/SingleInstance.h"
#include "app/shell/SplashScreen.h"
#include "app/shell/WindowReporter.h"
#include "app/sound/QtSoundPlayer.h"
#include "view/GlFormat.h"
#include "view/ModelView.h"

int main(int argc, char** argv)
{
    orvan::SetDefaultGlFormat();
    orvan::ScannerApplication app(argc, argv);
    if (const auto code = orvan::RunSnapshotCommand(argc, argv))
        return *code;
    orvan::QtMessageBoxes boxes;
    const auto lock = orvan::TakeScannerInstance(boxes);
    if (!lock)
        return 0;
    auto* splash = new orvan::SplashScreen;
    splash->show();
    splash->repaint();
    app.processEvents();

    orvan::WindowReporter reporter(boxes);
    app.SetBoxes(&boxes);
    orvan::Scanner scanner;
    orvan::QtSoundPlayer sound;
    orvan::AppContext context{scanner, reporter, sound, {}, {}};
    orvan::TdcsMainForm form(context);
    boxes.SetParent(&form);
    form.Views()->SetModelView(new orvan::ModelView(context.scanner, context.reporter));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    form.FormCreate(arguments, splash);
    form.showMaximized();
    form.FormShow(splash);
    delete splash;
    return app.exec();
}
