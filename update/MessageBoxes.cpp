#include "update/MessageBoxes.h"

#include "core/SystemError.h"

namespace orvan::update {

void ShowSystemError(MessageBoxes& boxes, int error_number)
{
    const std::string text = SystemErrorText(error_number);
    if (!text.empty())
        boxes.Show(BoxKind::Plain, text);
}

} // namespace orvan::update
