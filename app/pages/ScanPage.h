#pragma once
// The "Scan" page: "Reset", "Grab Texture" (its glyph opens the "Stack Frames" menu), "Start
// Scan" / "Pause Scan" / "Resume Scan" and "Finish Scan", enabled as the session says; a
// disabled button's tooltip names the step still missing.

#include <QWidget>

class QMenu;
class QAction;
class QPushButton;

namespace orvan {

class Acquisition;
class PageTexts;

class ScanSessionPage : public QWidget {
    Q_OBJECT
public:
    explicit ScanSessionPage(Acquisition& acquisition, QWidget* parent = nullptr);

    void Refresh();

    QPushButton* ResetButton() const { return reset_; }
    QPushButton* GrabTextureButton() const { return grab_; }
    QPushButton* StartButton() const { return start_; }
    QPushButton* FinishButton() const { return finish_; }
    QMenu* StackMenu() const { return stackMenu_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Acquisition& acq_;
    PageTexts* texts_ = nullptr;
    QPushButton* reset_ = nullptr;
    QPushButton* grab_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* finish_ = nullptr;
    QMenu* stackMenu_ = nullptr;
    QAction* stackFrames_ = nullptr;
};

} // namespace orvan
