// orvan: the scanner's window.

#include <QApplication>
#include <QMessageBox>

#include "app/TdcsMainForm.h"
#include "app/ViewPanel.h"
#include "app/automation/Snapshot.h"
#include "platform/instance/InstanceLock.h"
#include "view/GlFormat.h"
#include "view/ModelView.h"

namespace {

class QuietSound : public orvan::SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

} // namespace

int main(int argc, char** argv)
{
    orvan::SetDefaultGlFormat();
    QApplication app(argc, argv);
    if (const auto code = orvan::RunSnapshotCommand(argc, argv))
        return *code;
    orvan::InstanceLock lock(orvan::kScannerInstanceName);
    if (!lock.Held()) {
        QMessageBox::information(nullptr, "ORVAN 3D Scanner", "ORVAN 3D Scanner is Already Running");
        return 0;
    }
    orvan::Scanner scanner;
    orvan::SilentReporter reporter;
    QuietSound sound;
    orvan::AppContext context{scanner, reporter, sound, {}, {}};
    orvan::TdcsMainForm form(context);
    form.Views()->SetModelView(new orvan::ModelView(context.scanner, context.reporter));
    form.showMaximized();
    return app.exec();
}
