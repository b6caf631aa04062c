#pragma once
// The update checker's boxes as modal QMessageBox dialogs with an OK button.

#include <QString>

#include "update/MessageBoxes.h"

class QWidget;

namespace orvan::update {

class QtMessageBoxes : public MessageBoxes {
public:
    explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
    void Show(BoxKind kind, const std::string& text) override;

    // The caption a box of this kind carries: plain boxes carry the application title.
    static QString Caption(BoxKind kind);

private:
    QWidget* parent_;
};

} // namespace orvan::update
