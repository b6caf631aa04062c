#pragma once
// The scanner's main window: the tool area with the pages at the top, the view panel in the
// middle and the status line at the bottom. It draws the session's state and forwards the
// user's events to it; the scan logic lives below, in the session layer.

#include <QWidget>

#include "app/AppContext.h"

class QLabel;
class QTabWidget;

namespace orvan {

class ViewPanel;

class TdcsMainForm : public QWidget {
    Q_OBJECT
public:
    explicit TdcsMainForm(AppContext& context, QWidget* parent = nullptr);

    // The page control: "Main", "Camera", "Player", "Configure", "Scan", "Format", "Adjust".
    QTabWidget* Pages() const { return pages_; }
    ViewPanel* Views() const { return views_; }
    QLabel* StatusLabel(StatusField field) const;

private:
    void CreatePages();

    AppContext& context_;
    QTabWidget* pages_ = nullptr;
    ViewPanel* views_ = nullptr;
    QLabel* status_[4] = {};
};

} // namespace orvan
