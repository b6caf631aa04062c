#pragma once
// A field of the status line: keeps the whole text (text() and the tooltip) and draws as much
// of it as fits, ending in "…" when it is cut.

#include <QLabel>

namespace orvan {

class StatusLineLabel : public QLabel {
    Q_OBJECT
public:
    explicit StatusLineLabel(QWidget* parent = nullptr);

    // The text as drawn at the label's present width.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace orvan
