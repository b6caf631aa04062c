#pragma once
// The "Camera" page: device, resolution and input, "Video On" / "Video Off", the " Record "
// group (shown while the camera runs) and the "Adjust Video" group (shown while a source runs).

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;
class QToolButton;

namespace orvan {

class Acquisition;
class PageTexts;

class CameraPage : public QWidget {
    Q_OBJECT
public:
    explicit CameraPage(Acquisition& acquisition, QWidget* parent = nullptr);

    void Refresh();
    void RefreshLabels(); // the frame counter and rate

    QPushButton* VideoButton() const { return videoButton_; }
    QComboBox* Devices() const { return devices_; }
    QComboBox* Sizes() const { return sizes_; }
    QGroupBox* AdjustGroup() const { return adjustGroup_; }
    QGroupBox* RecordGroup() const { return recordGroup_; }
    QCheckBox* HistogramBox() const { return histogram_; }
    QSlider* Brightness() const { return brightness_; }

private:
    QWidget* MakeVideoGroup();
    QWidget* MakeRecordGroup();
    QWidget* MakeAdjustGroup();
    void Done(); // after every handler: draw the new state

    Acquisition& acq_;
    PageTexts* texts_ = nullptr;
    QComboBox* devices_ = nullptr;
    QComboBox* sizes_ = nullptr;
    QComboBox* inputs_ = nullptr;
    QPushButton* videoButton_ = nullptr;
    QCheckBox* deinterlace_ = nullptr;
    QLabel* frameLabel_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    QGroupBox* recordGroup_ = nullptr;
    QToolButton* recordButton_ = nullptr;
    QCheckBox* includeAdjustments_ = nullptr;
    QComboBox* codecs_ = nullptr;
    QGroupBox* adjustGroup_ = nullptr;
    QSlider* brightness_ = nullptr;
    QSlider* contrast_ = nullptr;
    QSlider* exposure_ = nullptr;
    QSlider* gain_ = nullptr;
    QLabel* brightnessLabel_ = nullptr;
    QLabel* contrastLabel_ = nullptr;
    QLabel* exposureLabel_ = nullptr;
    QLabel* gainLabel_ = nullptr;
    QCheckBox* flipHorz_ = nullptr;
    QCheckBox* flipVert_ = nullptr;
    QCheckBox* invert_ = nullptr;
    QCheckBox* bw_ = nullptr;
    QCheckBox* histogram_ = nullptr;
    QComboBox* preset_ = nullptr;
};

} // namespace orvan
