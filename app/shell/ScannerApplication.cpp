#include "app/shell/ScannerApplication.h"

#include <exception>

namespace orvan {

ScannerApplication::ScannerApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("ORVAN 3D Scanner"));
    // No display name: X11 and Wayland would append it to every caption, and the captions
    // already name the program ("ORVAN 3D Scanner, ALPHA Version").
    setApplicationDisplayName(QString());
}

bool ScannerApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        HandleApplicationException(e.what());
    } catch (...) {
        HandleApplicationException("Unknown error");
    }
    return false;
}

void ScannerApplication::HandleApplicationException(const std::string& message)
{
    if (boxes_ == nullptr)
        return;
    boxes_->Ask(MessageKind::Error, message, MessageButtons::Ok);
    if (glErrors_)
        for (const std::string& text : glErrors_())
            boxes_->Ask(MessageKind::Error, text, MessageButtons::Ok);
}

} // namespace orvan
