#pragma once
// The modal OK boxes of the update checker. The window shows real boxes; the terminal mode
// prints them; tests record them.

#include <string>

namespace orvan::update {

enum class BoxKind { Error, Warning, Information, Plain };

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows text in a modal box of the given kind with an OK button; returns when it is closed.
    virtual void Show(BoxKind kind, const std::string& text) = 0;
};

// The system's text for an errno value in a plain box; nothing when the system has no text.
void ShowSystemError(MessageBoxes& boxes, int error_number);

} // namespace orvan::update
