// orvan: the scanner's window.

#include <QApplication>
#include <QMessageBox>

#include "app/TdcsMainForm.h"
#include "app/automation/RunScan.h"
#include "platform/instance/InstanceLock.h"

namespace {

class QuietSound : public orvan::SoundPlayer {
public:
    void PlayLooping(const std::vector<uint8_t>&) override {}
    void Stop() override {}
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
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
    if (const auto code = orvan::RunScanFromCommandLine(app.arguments(), form))
        return *code;
    form.showMaximized();
    return app.exec();
}
