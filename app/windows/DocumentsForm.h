#pragma once
// "Documents": three tabs with the Read Me, the licence and the disclaimer. Stays on top of
// the main window; shown and hidden by the user.

#include <QDialog>

class QPlainTextEdit;
class QTabWidget;

namespace orvan {

class DocumentsForm : public QDialog {
    Q_OBJECT
public:
    explicit DocumentsForm(QWidget* parent = nullptr);
    QTabWidget* Tabs() const { return tabs_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();
    QTabWidget* tabs_ = nullptr;
    QPlainTextEdit* memos_[3] = {};
};

} // namespace orvan
