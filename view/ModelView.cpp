#include "view/ModelView.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "session/DepthMapImage.h"
#include "session/ViewNavigation.h"
#include "session/DisplayOptions.h"
#include "session/RenderCommands.h"
#include "session/TextureCommands.h"

namespace orvan {
namespace {

constexpr int kTickMs = 24;
constexpr double kIntroRadius = 124.0;
constexpr int kIntroSlices = 46;
constexpr float kShininess = 24.0f;

const ColorEntity& Entity(const Scanner& s, ColorEntityIndex i)
{
    return s.colors[i];
}

bool SameClip(const ClipLimits& a, const ClipLimits& b)
{
    return a.RowMin == b.RowMin && a.RowMax == b.RowMax && a.ColMin == b.ColMin && a.ColMax == b.ColMax &&
           a.ZMin == b.ZMin && a.ZMax == b.ZMax;
}

// Offsets into a bound buffer object, as the pointer calls take them.
const void* BufferOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes);
}

} // namespace

bool ModelView::PointsKey::operator==(const PointsKey& o) const
{
    return grid == o.grid && outputMode == o.outputMode && SameClip(clip, o.clip) && color == o.color;
}

ModelView::ModelView(Scanner& scanner, Reporter& reporter, QWidget* parent)
    : QOpenGLWidget(parent), scanner_(scanner), reporter_(reporter)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu); // opened by a right click that does not pan

    depthImage_ = new QLabel(this);
    depthImage_->setScaledContents(true);
    depthImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    depthImage_->hide();

    menu_ = new QMenu(this);
    menu_->addAction(QString(), this, &ModelView::ResetView);
    RetranslateMenu();

    // The start-up pictures (globe, background, model texture) from the data folder's working
    // files; without a data folder every slot stays grey.
    if (scanner_.modelPages.texture.Image(TextureSlot::Intro).empty() && !scanner_.acquire.DataFolder.empty())
        InitTextures(scanner_, reporter_);
    orvan::ResetView(scanner_.modelView.navigation, scanner_.scan.FrameWidth, scanner_.scan.FrameHeight);

    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &ModelView::Tick);
    timer_.start();
}

ModelView::~ModelView()
{
    timer_.stop();
    if (context() != nullptr) {
        makeCurrent();
        ReleaseGl();
        doneCurrent();
    }
}

void ModelView::SetTimerRunning(bool running)
{
    if (running)
        timer_.start();
    else
        timer_.stop();
}

bool ModelView::IsLargeView() const
{
    // The picture-in-picture is a fraction of the panel; the large view fills it.
    const QWidget* panel = parentWidget();
    return panel == nullptr || width() * 2 > panel->width();
}

bool ModelView::NavigationAllowed() const
{
    return glReady_ && isVisible() && IsLargeView();
}

void ModelView::initializeGL()
{
    initializeOpenGLFunctions();
    // Textures, the sphere list and buffers belong to this context: a new context (after a
    // reparent) builds them again.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        ReleaseGl();
        doneCurrent();
    });

    const GLfloat light0[] = {0.0f, 0.0f, 400.0f, 0.0f};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glLightfv(GL_LIGHT0, GL_POSITION, light0);

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const GLfloat specular[] = {0.1f, 0.1f, 0.1f, 1.0f};
    const GLfloat white[] = {1.0f, 1.0f, 1.0f, 1.0f};
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, kShininess);
    glMaterialfv(GL_FRONT, GL_AMBIENT, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glShadeModel(GL_SMOOTH);

    glDisable(GL_POINT_SMOOTH);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_POLYGON_SMOOTH);
    glDisable(GL_BLEND);

    glGenTextures(3, textures_.data());
    textureRevision_ = ~uint64_t{0};

    sphereList_ = glGenLists(1);
    glNewList(sphereList_, GL_COMPILE);
    DrawSphere(kIntroSlices, kIntroRadius);
    glEndList();

    pointBuffer_.create();
    surfaceBuffer_.create();
    surfaceIndexBuffer_.create();
    pointsKey_ = PointsKey{};
    surfaceRevision_ = ~uint64_t{0};
    glReady_ = true;
}

void ModelView::ReleaseGl()
{
    if (!glReady_)
        return;
    glDeleteTextures(3, textures_.data());
    glDeleteLists(sphereList_, 1);
    pointBuffer_.destroy();
    surfaceBuffer_.destroy();
    surfaceIndexBuffer_.destroy();
    glReady_ = false;
}

void ModelView::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
    depthImage_->setGeometry(0, 0, width(), height());
}

void ModelView::ApplyProjection()
{
    const OrthoWindow& o = scanner_.modelView.navigation.Ortho;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(o.Left, o.Right, o.Bottom, o.Top, o.Near, o.Far);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void ModelView::SetGloss(double level)
{
    scanner_.modelView.Gloss = level;
    scanner_.colors[ColorEntityIndex::Surface].Value5 = level;
    const auto l = static_cast<GLfloat>(level);
    const GLfloat specular[] = {l, l, l, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT, GL_SHININESS, kShininess);
}

void ModelView::Tick()
{
    ModelViewState& view = scanner_.modelView;
    ViewSettings& settings = scanner_.view;
    if (view.IntroActive) {
        for (int32_t& hue : view.IntroHue)
            hue = hue + 1 >= 360 ? 0 : hue + 1;
        view.IntroSpin += 0.25;
        if (view.IntroSpin >= 360.0)
            view.IntroSpin = 0.0;
    }
    // Not drawn while a file is read or written: each draw would hold the job up.
    if (!isVisible() || !scanner_.display.ModelViewVisible)
        return;

    const int32_t mode = settings.RenderMode;
    const bool showsImage = !view.IntroActive && (mode == 1 || mode == 4);
    depthImage_->setVisible(showsImage);
    if (showsImage) {
        UpdateDepthImage();
        return;
    }
    // New data is something to draw as much as an input is. During a scan the points follow the
    // grid a few times a second (FollowGrid), not with every frame.
    FollowGrid(scanner_, std::chrono::steady_clock::now());
    const bool newData = mode == kRenderModePoints ? scanner_.modelView.PointsGrid != pointsKey_.grid
                                                   : scanner_.revisions.surface != surfaceRevision_;
    if (newData || scanner_.revisions.texture != textureRevision_)
        settings.ViewDirty = true;
    if (view.IntroActive) {
        update();
        return;
    }
    if (settings.ViewDirty || !scanner_.display.MinimizeDrawRate) {
        update();
        if (scanner_.display.MinimizeDrawRate)
            settings.ViewDirty = false;
    }
}

void ModelView::UpdateDepthImage()
{
    const ScanData& scan = scanner_.scan;
    const bool hasGrid = scanner_.acquire.GridReady || scanner_.file.ModelFileLoaded;
    if (scanner_.view.RenderMode != 1 || !hasGrid || !scan.GridAllocated)
        return;
    if (depthImageRevision_ == scanner_.revisions.grid && depthImageMode_ == scanner_.view.OutputMode &&
        scanner_.modelView.DepthPulseLevel == 0)
        return;
    depthImageRevision_ = scanner_.revisions.grid;
    depthImageMode_ = scanner_.view.OutputMode;
    const DepthMapPicture picture =
        MakeDepthMapPicture(scan, scanner_.view.OutputMode, scanner_.modelView.DepthPulseLevel);
    if (picture.width <= 0 || picture.height <= 0)
        return;
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    depthImage_->setPixmap(QPixmap::fromImage(image.copy()));
}

void ModelView::SyncTextures()
{
    // The model picture follows revisions.texture, the globe and background pictures
    // revisions.background; a slot nobody has filled yet is uploaded grey.
    const bool model = textureRevision_ != scanner_.revisions.texture;
    const bool pictures = backgroundRevision_ != scanner_.revisions.background;
    if (!model && !pictures)
        return;
    textureRevision_ = scanner_.revisions.texture;
    backgroundRevision_ = scanner_.revisions.background;
    static const std::vector<uint8_t> grey(kTextureSlotBytes, kTextureGrey);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const TextureSlot slot : {TextureSlot::Intro, TextureSlot::Background, TextureSlot::Model}) {
        if (slot == TextureSlot::Model ? !model : !pictures)
            continue;
        const std::vector<uint8_t>& image = scanner_.modelPages.texture.Image(slot);
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(slot)]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, kTextureSlotSide, kTextureSlotSide, 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.size() == kTextureSlotBytes ? image.data() : grey.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        if (slot == TextureSlot::Intro)
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
}

void ModelView::SyncPoints()
{
    const ColorEntity& c = Entity(scanner_, ColorEntityIndex::Points);
    FollowGrid(scanner_, std::chrono::steady_clock::now());
    const PointsKey key{scanner_.modelView.PointsGrid,
                        scanner_.view.OutputMode,
                        scanner_.surfaceEdit.Clip,
                        {c.Red, c.Green, c.Blue}};
    if (key == pointsKey_)
        return;
    pointsKey_ = key;
    BuildPointArrays(scanner_.scan, key.outputMode, key.clip, c, points_);
    pointCount_ = points_.Count();
    const size_t positionBytes = points_.positions.size() * sizeof(float);
    const size_t colorBytes = points_.colors.size() * sizeof(float);
    pointBuffer_.bind();
    pointBuffer_.allocate(static_cast<int>(positionBytes + colorBytes));
    pointBuffer_.write(0, points_.positions.data(), static_cast<int>(positionBytes));
    pointBuffer_.write(static_cast<int>(positionBytes), points_.colors.data(), static_cast<int>(colorBytes));
    pointBuffer_.release();
}

namespace {

// Sizes a buffer object to `bytes` (when it has another size) and fills it through `write`, in
// the mapped buffer or, without mapping, through a copy.
template <typename Write>
void FillBuffer(QOpenGLBuffer& buffer, size_t bytes, Write write)
{
    buffer.bind();
    if (static_cast<size_t>(buffer.size()) != bytes)
        buffer.allocate(static_cast<int>(bytes));
    if (bytes > 0) {
        if (void* mapped = buffer.map(QOpenGLBuffer::WriteOnly)) {
            write(mapped);
            buffer.unmap();
        } else {
            std::vector<char> copy(bytes);
            write(copy.data());
            buffer.write(0, copy.data(), static_cast<int>(bytes));
        }
    }
}

} // namespace

void ModelView::SyncSurface()
{
    if (surfaceRevision_ == scanner_.revisions.surface)
        return;
    surfaceRevision_ = scanner_.revisions.surface;
    const Surface& surface = scanner_.scan.surface;
    const bool present = scanner_.scan.SurfaceAllocated;
    triangleCount_ = present ? SurfaceTriangleCount(surface) : 0;
    surfaceVertexCount_ = triangleCount_ > 0 ? SurfaceVertexCount(surface) : 0;
    // Written straight into the buffer objects: the vertices once each, the triangles as the
    // surface lists them.
    const size_t vertexFloats = size_t(surfaceVertexCount_) * 3;
    FillBuffer(surfaceBuffer_, (2 * vertexFloats + size_t(surfaceVertexCount_) * 2) * sizeof(float),
               [&](void* to) {
                   auto* floats = static_cast<float*>(to);
                   WriteSurfaceVertices(surface, floats, floats + vertexFloats, floats + 2 * vertexFloats);
               });
    FillBuffer(surfaceIndexBuffer_, size_t(triangleCount_) * 3 * sizeof(uint32_t), [&](void* to) {
        WriteSurfaceIndices(surface, triangleCount_, static_cast<uint32_t*>(to));
    });
    surfaceIndexBuffer_.release();
    surfaceBuffer_.release();
}

void ModelView::PrepareBuffers()
{
    if (!glReady_)
        return;
    makeCurrent();
    SyncTextures();
    SyncPoints();
    SyncSurface();
    glFinish();
    doneCurrent();
}

void ModelView::DrawNow()
{
    if (!glReady_)
        return;
    makeCurrent();
    paintGL();
    glFinish();
    doneCurrent();
}

void ModelView::paintGL()
{
    // Hidden during a file job: the last picture stays.
    if (!glReady_ || !scanner_.display.ModelViewVisible)
        return;
    ModelViewState& view = scanner_.modelView;
    SyncTextures();
    ApplyProjection();
    const bool large = IsLargeView();
    glLineWidth(0.5f);
    if (large)
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    else
        glClearColor(0.8f, 0.8f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const int32_t mode = scanner_.view.RenderMode;
    if (view.IntroActive) {
        DrawBackground();
        DrawIntro();
    } else if (mode == 2 || mode == kRenderModeSurface) {
        DrawBackground();
        DrawModel();
    }
    CheckGlError();
}

void ModelView::DrawBackground()
{
    const ColorEntity& bg = Entity(scanner_, ColorEntityIndex::Background);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    if (scanner_.view.BackgroundMode == 2) {
        const double w = scanner_.modelPages.texture.BackgroundImageSize.Width / 2048.0;
        const double h = scanner_.modelPages.texture.BackgroundImageSize.Height / 2048.0;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(TextureSlot::Background)]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor4d(bg.Red, bg.Green, bg.Blue, 1.0);
        glBegin(GL_TRIANGLES);
        glTexCoord2d(0, 0);
        glVertex2d(-1, -1);
        glTexCoord2d(0, h);
        glVertex2d(-1, 1);
        glTexCoord2d(w, h);
        glVertex2d(1, 1);
        glTexCoord2d(0, 0);
        glVertex2d(-1, -1);
        glTexCoord2d(w, 0);
        glVertex2d(1, -1);
        glTexCoord2d(w, h);
        glVertex2d(1, 1);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    } else {
        // The check boxes of the colour page keep their states in the Background entry.
        const bool flip = RoundHalfUp(255.0 * bg.Value5) >= 1;
        const bool hide = RoundHalfUp(255.0 * bg.Value6) >= 1;
        // The gradient is 2001 lines, top to bottom (bottom to top flipped), line n of colour
        // base x n x 0.0007 clamped to 1. That colour is linear in n until a channel reaches 1,
        // so one strip with corners at the ends and where channels clamp gives the same picture
        // in one pass over the view.
        std::vector<double> stops{1.0, 2001.0};
        if (!hide)
            for (double c : {bg.Red, bg.Green, bg.Blue})
                if (c > 0.0 && 1.0 / (c * 0.0007) > 1.0 && 1.0 / (c * 0.0007) < 2001.0)
                    stops.push_back(1.0 / (c * 0.0007));
        std::sort(stops.begin(), stops.end());
        glBegin(GL_QUAD_STRIP);
        for (double n : stops) {
            const double y = (flip ? n - 1001.0 : 1001.0 - n) * 0.001;
            const double f = hide ? 1.0 : n * 0.0007;
            glColor4d(std::min(bg.Red * f, 1.0), std::min(bg.Green * f, 1.0), std::min(bg.Blue * f, 1.0),
                      1.0);
            glVertex3d(-1, y, 0);
            glVertex3d(1, y, 0);
        }
        glEnd();
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void ModelView::DrawIntro()
{
    ModelViewState& view = scanner_.modelView;
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    glLineWidth(32.0f);
    glColor4f(0, 0, 0, 1);
    glEnable(GL_LINE_SMOOTH);
    glDisable(GL_LIGHTING);
    DrawCircle(kIntroRadius);
    glEnable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);

    glLoadMatrixf(view.navigation.ViewTransform.data());
    SetGloss(kGlossIntro);
    glPushMatrix();
    glRotated(12, 1, 0, 1);
    glRotated(-52, 0, 1, 0);
    glPushMatrix();
    glRotated(view.IntroSpin, 0, 1, 0);
    glPushMatrix();
    glEnable(GL_DEPTH_TEST);
    glPushMatrix();
    const double rad = M_PI / 180.0;
    glColor4d(0.6 * std::cos(view.IntroHue[0] * rad), 0.6 * std::cos(view.IntroHue[1] * rad),
              0.6 * std::cos(view.IntroHue[2] * rad), 1.0);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(TextureSlot::Intro)]);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glCallList(sphereList_);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glPopMatrix();
    glDisable(GL_DEPTH_TEST);
    glPopMatrix();
    glPopMatrix();
    glPopMatrix();
}

void ModelView::DrawModel()
{
    const ModelViewState& view = scanner_.modelView;
    glLoadIdentity();
    glLoadMatrixf(view.navigation.ViewTransform.data());
    // Material specular as last set by the gloss switch (or the intro).
    const auto g = static_cast<GLfloat>(view.Gloss);
    const GLfloat specular[] = {g, g, g, 1.0f};
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    if (scanner_.acquire.GridReady || scanner_.file.ModelFileLoaded) {
        if (scanner_.view.RenderMode == 2)
            DrawPoints();
        else
            DrawSurface();
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }
    if (!scanner_.display.OrbitGuideHidden && view.navigation.ArcballDragging) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        DrawAxes();
        DrawOrbitGuide();
    }
    if (scanner_.modelPages.ShowVolumeBox)
        DrawVolumeBox();
}

void ModelView::DrawPoints()
{
    SyncPoints();
    glPointSize(static_cast<GLfloat>(std::clamp(scanner_.view.PointSize, 1, 5)));
    glPushMatrix();
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    if (pointCount_ > 0) {
        pointBuffer_.bind();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, BufferOffset(0));
        glColorPointer(3, GL_FLOAT, 0, BufferOffset(size_t(pointCount_) * 3 * sizeof(float)));
        glDrawArrays(GL_POINTS, 0, pointCount_);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        pointBuffer_.release();
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glPopMatrix();
}

void ModelView::DrawSurface()
{
    SyncSurface();
    const ColorEntity& c = Entity(scanner_, ColorEntityIndex::Surface);
    glPushMatrix();
    if (scanner_.modelPages.WireFrame)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_DEPTH_TEST);
    glColor4d(c.Red, c.Green, c.Blue, 1.0);
    glEnable(GL_LIGHTING);
    glTranslated(-scanner_.scan.FrameWidth * 0.5, scanner_.scan.FrameHeight * 0.5, 0);
    const int32_t output = scanner_.view.OutputMode;
    const bool textured = scanner_.modelPages.texture.ModelTexturePresent && (output == 3 || output == 4);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures_[static_cast<size_t>(TextureSlot::Model)]);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, scanner_.modelPages.texture.Modulate ? GL_MODULATE : GL_DECAL);
        scanner_.file.TextureModeRecord = scanner_.modelPages.texture.Modulate ? 1 : -1;
    }
    if (triangleCount_ > 0) {
        const size_t vertexBytes = size_t(surfaceVertexCount_) * 3 * sizeof(float);
        surfaceBuffer_.bind();
        surfaceIndexBuffer_.bind();
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_NORMAL_ARRAY);
        glVertexPointer(3, GL_FLOAT, 0, BufferOffset(0));
        glNormalPointer(GL_FLOAT, 0, BufferOffset(vertexBytes));
        if (textured) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, BufferOffset(2 * vertexBytes));
        }
        glDrawElements(GL_TRIANGLES, triangleCount_ * 3, GL_UNSIGNED_INT, BufferOffset(0));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        surfaceIndexBuffer_.release();
        surfaceBuffer_.release();
    }
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPopMatrix();
}

void ModelView::DrawAxes()
{
    const ColorEntity& guides = Entity(scanner_, ColorEntityIndex::Guides);
    const double l = scanner_.scan.FrameHeight / 3.5;
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glColor4d(guides.Red, guides.Green, guides.Blue, guides.Alpha);
    glLineWidth(2.0f);
    const double ends[6][3] = {{-l, 0, 0}, {l, 0, 0}, {0, -l, 0}, {0, l, 0}, {0, 0, -l}, {0, 0, l}};
    glBegin(GL_LINES);
    for (const auto& e : ends)
        glVertex3d(e[0], e[1], e[2]);
    glEnd();
    glLineWidth(1.0f);
    glPointSize(2.0f);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_POINTS);
    for (const auto& e : ends)
        glVertex3d(e[0], e[1], e[2]);
    glEnd();
    glPointSize(1.0f);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
}

void ModelView::DrawOrbitGuide()
{
    const ColorEntity& guides = Entity(scanner_, ColorEntityIndex::Guides);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glColor4d(guides.Red, guides.Green, guides.Blue, guides.Alpha);
    const bool smooth = guides.Value6 == 2.0;
    if (smooth) {
        glEnable(GL_BLEND);
        glEnable(GL_POLYGON_SMOOTH);
    }
    const double arrows[4][3][2] = {{{0, 0.12}, {-0.015, 0.05}, {0.015, 0.05}},
                                    {{0, -0.12}, {-0.015, -0.05}, {0.015, -0.05}},
                                    {{-0.12, 0}, {-0.05, 0.015}, {-0.05, -0.015}},
                                    {{0.12, 0}, {0.05, 0.015}, {0.05, -0.015}}};
    for (const auto& arrow : arrows) {
        glBegin(GL_POLYGON);
        for (const auto& p : arrow)
            glVertex3d(p[0], p[1], 0);
        glEnd();
    }
    glLineWidth(1.5f);
    glBegin(GL_LINES);
    glVertex3d(-0.85, 0.05, 0);
    glVertex3d(-0.85, -0.05, 0);
    glVertex3d(0.85, 0.05, 0);
    glVertex3d(0.85, -0.05, 0);
    glVertex3d(0.05, 0.95, 0);
    glVertex3d(-0.05, 0.95, 0);
    glVertex3d(0.05, -0.95, 0);
    glVertex3d(-0.05, -0.95, 0);
    glEnd();
    glLineWidth(1.0f);
    if (smooth) {
        glDisable(GL_POLYGON_SMOOTH);
        glDisable(GL_BLEND);
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
}

void ModelView::DrawVolumeBox()
{
    const ClipLimits& c = scanner_.surfaceEdit.Clip;
    const double halfW = scanner_.scan.FrameWidth * 0.5;
    const double halfH = scanner_.scan.FrameHeight * 0.5;
    auto corner = [&](int32_t row, int32_t col, int32_t z) { glVertex3d(col - halfW, halfH - row, z); };
    glColor4f(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_LINE_SMOOTH);
    glPushMatrix();
    glBegin(GL_LINES);
    for (int32_t z : {c.ZMax, c.ZMin}) {
        corner(c.RowMin, c.ColMin, z);
        corner(c.RowMin, c.ColMax, z);
        corner(c.RowMin, c.ColMax, z);
        corner(c.RowMax, c.ColMax, z);
        corner(c.RowMax, c.ColMax, z);
        corner(c.RowMax, c.ColMin, z);
        corner(c.RowMax, c.ColMin, z);
        corner(c.RowMin, c.ColMin, z);
    }
    for (int32_t row : {c.RowMin, c.RowMax})
        for (int32_t col : {c.ColMin, c.ColMax}) {
            corner(row, col, c.ZMax);
            corner(row, col, c.ZMin);
        }
    glEnd();
    glPopMatrix();
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

void ModelView::DrawCircle(double radius)
{
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i <= 360; ++i) {
        const double a = i * M_PI / 180.0;
        glVertex2d(radius * std::cos(a), radius * std::sin(a));
    }
    glEnd();
}

void ModelView::DrawSphere(int n, double r)
{
    for (int b = 0; b < n / 2; ++b) {
        const double theta1 = (2 * b + 2) * M_PI / n - M_PI / 2;
        const double theta2 = 2 * b * M_PI / n - M_PI / 2;
        glBegin(GL_QUAD_STRIP);
        for (int g = 0; g <= n; ++g) {
            const double phi = 2 * g * M_PI / n;
            const double s = 1.0 - static_cast<double>(g) / n;
            double nx = std::cos(theta1) * std::cos(phi);
            double ny = std::sin(theta1);
            double nz = std::cos(theta1) * std::sin(phi);
            glNormal3d(nx, ny, nz);
            glTexCoord2d(s, (2.0 * b + 2) / n);
            glVertex3d(r * nx, r * ny, r * nz);
            nx = std::cos(theta2) * std::cos(phi);
            ny = std::sin(theta2);
            nz = std::cos(theta2) * std::sin(phi);
            glNormal3d(nx, ny, nz);
            glTexCoord2d(s, 2.0 * b / n);
            glVertex3d(r * nx, r * ny, r * nz);
        }
        glEnd();
    }
}

void ModelView::CheckGlError()
{
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR)
        return;
    // Reported after the paint: a message box inside paintGL would paint again.
    const bool first = pendingError_.empty();
    pendingError_ = std::string("Paint Error\r") + reinterpret_cast<const char*>(gluErrorString(code));
    while (glGetError() != GL_NO_ERROR) {
    }
    if (first)
        QMetaObject::invokeMethod(
            this,
            [this] {
                const std::string text = std::move(pendingError_);
                pendingError_.clear();
                reporter_.Ask(MessageKind::Error, text, MessageButtons::Ok);
            },
            Qt::QueuedConnection);
}

void ModelView::ShowStatus(StatusField field, const QString& text)
{
    reporter_.ShowStatus(field, text.toStdString());
}

void ModelView::ResetView()
{
    orvan::ResetView(scanner_.modelView.navigation, scanner_.scan.FrameWidth, scanner_.scan.FrameHeight);
    scanner_.view.ViewDirty = true;
}

void ModelView::ZoomIn()
{
    if (!glReady_)
        return;
    orvan::ZoomIn(scanner_.modelView.navigation.Ortho);
    scanner_.view.ViewDirty = true;
}

void ModelView::ZoomOut()
{
    if (!glReady_)
        return;
    orvan::ZoomOut(scanner_.modelView.navigation.Ortho);
    scanner_.view.ViewDirty = true;
}

void ModelView::RetranslateMenu()
{
    menu_->actions().at(0)->setText(tr("Reset View"));
}

void ModelView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateMenu();
    QOpenGLWidget::changeEvent(event);
}

void ModelView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
        pipMoving_ = true;
        pipPress_ = event->globalPosition().toPoint();
    }
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier))
        emit PipToggleRequested();
    if (!NavigationAllowed())
        return;
    ViewNavigation& nav = scanner_.modelView.navigation;
    if (event->button() == Qt::RightButton) {
        ShowStatus(StatusField::AppStatus, tr("Drag to Pan Model "));
        setCursor(Qt::SizeAllCursor);
        nav.PanDragActive = true;
        nav.PanStartX = p.x();
        nav.PanStartY = p.y();
        rightMoved_ = false;
    } else if (event->button() == Qt::LeftButton) {
        ShowStatus(StatusField::AppStatus, tr(" Drag to Rotate Model "));
        ArcballBeginDrag(nav);
        setCursor(Qt::PointingHandCursor);
    }
}

void ModelView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    ShowStatus(StatusField::MousePosition, QStringLiteral("X:%1 Y:%2").arg(p.x()).arg(p.y()));
    if (NavigationAllowed()) {
        ViewNavigation& nav = scanner_.modelView.navigation;
        if (nav.PanDragActive) {
            if (p.x() != nav.PanStartX || p.y() != nav.PanStartY)
                rightMoved_ = true;
            PanTo(nav, p.x() - nav.PanStartX, -(p.y() - nav.PanStartY));
        } else {
            const auto ball = TrackballPixel(p.x(), p.y(), width(), height(), nav.ArcballRadius);
            ArcballMove(nav, ball[0], ball[1]);
        }
    }
    scanner_.view.ViewDirty = true;
}

void ModelView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pipMoving_ && event->button() == Qt::LeftButton) {
        pipMoving_ = false;
        emit PipMoveRequested(event->globalPosition().toPoint() - pipPress_);
    }
    if (NavigationAllowed()) {
        ViewNavigation& nav = scanner_.modelView.navigation;
        if (event->button() == Qt::RightButton && nav.PanDragActive) {
            ShowStatus(StatusField::AppStatus, QStringLiteral(" "));
            nav.PanDragActive = false;
            ResetPan(nav);
            // A right click that did not pan opens the menu.
            if (!rightMoved_)
                menu_->popup(event->globalPosition().toPoint());
        } else if (event->button() == Qt::LeftButton && nav.ArcballDragging) {
            ShowStatus(StatusField::AppStatus, QStringLiteral(" "));
            ArcballEndDrag(nav);
        }
    } else if (event->button() == Qt::RightButton) {
        menu_->popup(event->globalPosition().toPoint());
    }
    unsetCursor();
    scanner_.view.ViewDirty = true;
}

void ModelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!(event->modifiers() & Qt::AltModifier))
        emit SwapViewsRequested();
}

void ModelView::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() > 0)
        ZoomIn();
    else
        ZoomOut();
    event->accept();
}

void ModelView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_PageUp)
        ZoomIn();
    else if (event->key() == Qt::Key_PageDown)
        ZoomOut();
    else {
        QOpenGLWidget::keyPressEvent(event);
        return;
    }
    scanner_.view.ViewDirty = true;
}

} // namespace orvan
