#pragma once
// "Diagnostics": this machine's graphics and video facts in a read-only text.

#include <optional>

#include <QDialog>

#include "app/windows/DiagnosticsFacts.h"

class QPlainTextEdit;

namespace orvan {

class DiagnosticsForm : public QDialog {
    Q_OBJECT
public:
    explicit DiagnosticsForm(QWidget* parent = nullptr);
    void ShowFacts(const DiagnosticsFacts& facts);
    QString Text() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QPlainTextEdit* text_ = nullptr;
    std::optional<DiagnosticsFacts> facts_; // shown again in a new language
};

} // namespace orvan
