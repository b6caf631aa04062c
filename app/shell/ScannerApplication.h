#pragma once
// The scanner's QApplication: an error that escapes an event handler is shown in a box with its
// message (followed by any pending OpenGL error texts) and the program goes on.

#include <functional>
#include <string>
#include <vector>

#include <QApplication>

#include "app/shell/MessageBoxes.h"

namespace orvan {

class ScannerApplication : public QApplication {
public:
    ScannerApplication(int& argc, char** argv);

    // The boxes the handler shows its messages in.
    void SetBoxes(MessageBoxes* boxes) { boxes_ = boxes; }
    // Reads and clears the pending OpenGL errors as texts; set by the 3D view once it has a
    // context. Unset, there are none.
    void SetGlErrorReader(std::function<std::vector<std::string>()> reader) { glErrors_ = std::move(reader); }

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows the message of an error that reached the event loop, then the OpenGL errors.
    void HandleApplicationException(const std::string& message);

private:
    MessageBoxes* boxes_ = nullptr;
    std::function<std::vector<std::string>()> glErrors_;
};

} // namespace orvan
