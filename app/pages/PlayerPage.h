#pragma once
// The "Player" page: the " Player " group (open a video file, play, pause, stop, slow, the
// position slider, the frame and frame rate labels) and the " Transcode Video " group.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QToolButton;

namespace orvan {

class Acquisition;
class PageTexts;

class PlayerPage : public QWidget {
    Q_OBJECT
public:
    explicit PlayerPage(Acquisition& acquisition, QWidget* parent = nullptr);

    // "Open" with the file already chosen (the button asks for it first).
    void OpenFile(const QString& path);

    void Refresh();
    void RefreshLabels();

    QPushButton* PlayButton() const { return play_; }
    QSlider* Position() const { return position_; }

private:
    QWidget* MakePlayerGroup();
    QWidget* MakeTranscodeGroup();
    void Done();

    Acquisition& acq_;
    PageTexts* texts_ = nullptr;
    QPushButton* play_ = nullptr;
    QPushButton* slow_ = nullptr;
    QSlider* position_ = nullptr;
    QCheckBox* deinterlace_ = nullptr;
    QLabel* frameLabel_ = nullptr;
    QLabel* rateLabel_ = nullptr;
    QPushButton* startFrame_ = nullptr;
    QPushButton* stopFrame_ = nullptr;
    QComboBox* codecs_ = nullptr;
    QCheckBox* useCodec_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QToolButton* transcode_ = nullptr;
};

} // namespace orvan
