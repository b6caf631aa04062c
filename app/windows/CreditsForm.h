#pragma once
// "Credits List": one read-only memo.

#include <QDialog>

class QPlainTextEdit;

namespace orvan {

class CreditsForm : public QDialog {
    Q_OBJECT
public:
    explicit CreditsForm(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    QPlainTextEdit* memo_ = nullptr;
};

} // namespace orvan
