#pragma once
// The "Configure" page with its two tabs: "Set Line Markers" (the marker buttons, the six Z
// edits, "Using Calibrator", sweep direction, angle band, scan mode, isolation level, frame grab
// rate, "Line Finder" and "Laser Colour", "Select Area" and the marker files) and "External Control" (the
// sweep motor).

#include <array>

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace orvan {

class Acquisition;
class PageTexts;
struct ChoiceItem;
struct SelectionList;

class ConfigurePage : public QWidget {
    Q_OBJECT
public:
    explicit ConfigurePage(Acquisition& acquisition, QWidget* parent = nullptr);

    // "Load Settings" and "Save Settings" with the file already chosen.
    void LoadMarkers(const QString& path);
    void SaveMarkers(const QString& path);

    void Refresh();

    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* MarkerButton(int i) const { return markerButtons_[static_cast<size_t>(i)]; }
    QLineEdit* ZEdit(int i) const { return zEdits_[static_cast<size_t>(i)]; }
    QComboBox* SweepDirection() const { return sweep_; }
    QComboBox* AngleMargin() const { return margin_; }
    QComboBox* ScanMode() const { return mode_; }
    QSlider* IsolationLevel() const { return isolation_; }
    QComboBox* LineFinder() const { return lineFinder_; }
    QComboBox* LaserColour() const { return laserColour_; }
    QPushButton* UsePrevious() const { return usePrevious_; }
    QPushButton* SelectArea() const { return selectArea_; }
    QPushButton* RunButton() const { return run_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeMarkersTab();
    QWidget* MakeMotionTab();
    void Done();
    // A list of choices, each item with its hint as the item's tooltip.
    void ShowChoice(QComboBox* box, const SelectionList& list, const ChoiceItem* items);

    Acquisition& acq_;
    PageTexts* texts_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QPushButton*, 3> markerButtons_{};
    std::array<QLineEdit*, 6> zEdits_{};
    QComboBox* sweep_ = nullptr;
    QComboBox* margin_ = nullptr;
    QComboBox* mode_ = nullptr;
    QSlider* isolation_ = nullptr;
    QLabel* isolationLabel_ = nullptr;
    QComboBox* lineFinder_ = nullptr;
    QComboBox* laserColour_ = nullptr;
    QSlider* grabRate_ = nullptr;
    QLabel* grabRateLabel_ = nullptr;
    QPushButton* selectArea_ = nullptr;
    QPushButton* usePrevious_ = nullptr;
    // External Control
    QComboBox* interface_ = nullptr;
    QLabel* motionStatus_ = nullptr;
    QSlider* stepRate_ = nullptr;
    QSlider* trainSize_ = nullptr;
    QSlider* settle_ = nullptr;
    QLabel* stepRateLabel_ = nullptr;
    QLabel* trainSizeLabel_ = nullptr;
    QLabel* settleLabel_ = nullptr;
    QPushButton* direction_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* startPosition_ = nullptr;
    QPushButton* stopPosition_ = nullptr;
    QComboBox* controlMode_ = nullptr;
    QCheckBox* sync_ = nullptr;
    QCheckBox* simulated_ = nullptr;
};

} // namespace orvan
