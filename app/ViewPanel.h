#pragma once
// The view panel: two views, the 3D model and the video, one filling the panel and the other a
// picture-in-picture over it. Which is which follows ViewArrangement (1: model large, 2: video
// large). Until a real view is set, each place shows a plain placeholder.

#include <QWidget>

class QImage;
class QLabel;

namespace orvan {

class ViewPanel : public QWidget {
    Q_OBJECT
public:
    explicit ViewPanel(QWidget* parent = nullptr);

    // Puts the 3D view or the video display in its place (the panel takes ownership).
    void SetModelView(QWidget* view);
    void SetVideoView(QWidget* view);
    QWidget* ModelView() const { return model_; }
    QWidget* VideoView() const { return video_; }

    // The logo the video's place shows until a video display is set.
    void SetVideoLogo(const QImage& logo);

    // 1: the model view is large, 2: the video is large.
    void SetArrangement(int arrangement);
    int Arrangement() const { return arrangement_; }
    QWidget* LargeView() const { return arrangement_ == 2 ? video_ : model_; }
    QWidget* SmallView() const { return arrangement_ == 2 ? model_ : video_; }

    // Picture-in-picture: its left and top as fractions of the panel, and whether it shows.
    void SetPipPosition(double left, double top);
    double PipLeft() const { return pipLeft_; }
    double PipTop() const { return pipTop_; }
    void SetPipHidden(bool hidden);
    bool PipHidden() const { return pipHidden_; }

    // Places the two views inside the panel (called on resize and after every change above).
    void LayoutViews();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Replace(QWidget*& slot, QWidget* view);

    QWidget* model_ = nullptr;
    QWidget* video_ = nullptr;
    QLabel* videoPlaceholder_ = nullptr; // the label of the video's placeholder, until replaced
    int arrangement_ = 1;
    double pipLeft_ = 0.01;
    double pipTop_ = 0.01;
    bool pipHidden_ = true;
};

} // namespace orvan
