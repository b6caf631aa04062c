#pragma once
// "Important Note": the notice about this early release and "Purge Components", which removes
// the four desktop integration libraries (see core/PurgeComponents.h), and "Close".

#include <QDialog>

#include "core/PurgeComponents.h"
#include "core/Reporter.h"

class QPushButton;
class QTextBrowser;

namespace orvan {

class ImportantNoteForm : public QDialog {
    Q_OBJECT
public:
    ImportantNoteForm(LibraryLoader& libraries, Reporter& reporter, QWidget* parent = nullptr);

    QPushButton* PurgeButton() const { return purge_; }
    QPushButton* CloseButton() const { return close_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void Retranslate();

    LibraryLoader& libraries_;
    Reporter& reporter_;
    QTextBrowser* notice_ = nullptr;
    QPushButton* purge_ = nullptr;
    QPushButton* close_ = nullptr;
};

} // namespace orvan
