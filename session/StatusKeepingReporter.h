#pragma once
// Passes everything on to another reporter and keeps the last text of the message field, which
// is where the core puts the reason of a failed file operation.

#include <string>

#include "core/ForwardingReporter.h"

namespace orvan {

class StatusKeepingReporter : public ForwardingReporter {
public:
    using ForwardingReporter::ForwardingReporter;
    void ShowStatus(StatusField field, const std::string& text) override
    {
        if (field == StatusField::AppMessage)
            last_ = text;
        inner_.ShowStatus(field, text);
    }
    const std::string& LastStatus() const { return last_; }

private:
    std::string last_;
};

} // namespace orvan
