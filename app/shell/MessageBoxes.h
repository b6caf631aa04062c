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

} // namespace orvan
