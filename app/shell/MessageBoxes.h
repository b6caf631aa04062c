#pragma once
// The window's modal message boxes: one interface, so that tests answer them from a script. The
// window shows real QMessageBox dialogs (QtMessageBoxes).

#include <string>

#include "core/Reporter.h"

class QWidget;

namespace orvan {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows text in a modal box of the kind with the buttons; returns the button chosen.
    virtual MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) = 0;
};

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void SetParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;

private:
    QWidget* parent_;
};

// Scripted runs (orvan --run-scan): a box's text goes to standard error and the answer is OK or
// Yes, so that nothing waits for a click.
class TerminalMessageBoxes : public MessageBoxes {
public:
    MessageAnswer Ask(MessageKind kind, const std::string& text, MessageButtons buttons) override;
};

} // namespace orvan
