#pragma once
// The 3D view: the scan as points or a lit, textured surface, the intro globe before the first
// scan, the background and the guides, turned with a trackball, panned with the right button and
// zoomed with the wheel or Page Up / Page Down. It draws what the scanner holds and rebuilds its
// GL buffers only when the scanner's revisions say the grid, the surface or a texture changed.
// A timer ticks every 24 ms; with "Minimize Draw Rate" the model is drawn only when ViewDirty.

#include <QOpenGLBuffer>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QPoint>
#include <QTimer>

#include <array>
#include <cstdint>
#include <string>

#include "core/Reporter.h"
#include "session/Scanner.h"
#include "session/ViewGeometry.h"

class QLabel;
class QMenu;

namespace orvan {

class ModelView : public QOpenGLWidget, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit ModelView(Scanner& scanner, Reporter& reporter, QWidget* parent = nullptr);
    ~ModelView() override;

    // The GL context is initialised; before that navigation does nothing.
    bool GlReady() const { return glReady_; }
    // The large view turns and pans; the small one only zooms.
    bool IsLargeView() const;
    // The context menu of the view ("Reset View"); the window may add its own items.
    QMenu* ContextMenu() const { return menu_; }
    // The depth map picture shown over the view in "Depth Map" and "No Rendering".
    QLabel* DepthImage() const { return depthImage_; }

    // What the GL buffers hold: points and triangles.
    int32_t PointCount() const { return pointCount_; }
    int32_t TriangleCount() const { return triangleCount_; }

    // One repaint tick: the intro animation, then a redraw when something changed.
    void Tick();
    void SetTimerRunning(bool running);
    // Brings the GL buffers and textures up to the scanner's revisions now, not at the next draw.
    void PrepareBuffers();
    // Draws once into the view's framebuffer and waits until GL has finished.
    void DrawNow();

public slots:
    void ResetView();
    void ZoomIn();
    void ZoomOut();

signals:
    // Double click: swap the large and small views. Shift + left button: show or hide the
    // picture-in-picture.
    void SwapViewsRequested();
    void PipToggleRequested();
    // Ctrl + left drag: move the small panel by this many pixels (sent when the button is let go).
    void PipMoveRequested(QPoint delta);

protected:
    void changeEvent(QEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ReleaseGl();
    void SyncTextures();
    void SyncPoints();
    void SyncSurface();
    void UpdateDepthImage();
    void ApplyProjection();
    void SetGloss(double level);
    void DrawBackground();
    void DrawIntro();
    void DrawModel();
    void DrawPoints();
    void DrawSurface();
    void DrawAxes();
    void DrawOrbitGuide();
    void DrawVolumeBox();
    void DrawCircle(double radius);
    void DrawSphere(int slices, double radius);
    void CheckGlError();
    void ShowStatus(StatusField field, const QString& text);
    bool NavigationAllowed() const;
    void RetranslateMenu();

    Scanner& scanner_;
    Reporter& reporter_;
    QTimer timer_;
    QMenu* menu_ = nullptr;
    QLabel* depthImage_ = nullptr;

    bool glReady_ = false;
    std::array<unsigned int, 3> textures_{};
    unsigned int sphereList_ = 0;
    QOpenGLBuffer pointBuffer_{QOpenGLBuffer::VertexBuffer};
    QOpenGLBuffer surfaceBuffer_{QOpenGLBuffer::VertexBuffer}; // positions, normals, texture coordinates
    QOpenGLBuffer surfaceIndexBuffer_{QOpenGLBuffer::IndexBuffer}; // three vertex numbers per triangle
    int32_t pointCount_ = 0;
    int32_t triangleCount_ = 0;
    int32_t surfaceVertexCount_ = 0;

    // What the buffers were built from; anything else needs a rebuild.
    struct PointsKey {
        uint64_t grid = ~uint64_t{0};
        int32_t outputMode = 0;
        ClipLimits clip;
        std::array<double, 3> color{};
        bool operator==(const PointsKey& o) const;
    };
    PointsKey pointsKey_;
    uint64_t surfaceRevision_ = ~uint64_t{0};
    uint64_t textureRevision_ = ~uint64_t{0};
    uint64_t backgroundRevision_ = ~uint64_t{0};
    uint64_t depthImageRevision_ = ~uint64_t{0};
    int32_t depthImageMode_ = 0;
    PointArrays points_;

    // Pan and right click: a right press that never moves opens the menu.
    bool rightMoved_ = false;
    bool pipMoving_ = false; // a Ctrl + left drag moves the picture-in-picture
    QPoint pipPress_;        // where it started, in screen pixels
    std::string pendingError_;
};

} // namespace orvan
