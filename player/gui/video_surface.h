#pragma once
// Where an MpvEngine's picture is drawn, through mpv's render API: on a display with
// OpenGL a QOpenGLWidget that mpv renders into; where OpenGL is missing or drawn by the
// CPU, and on the offscreen platform of the window tests, a widget painting the image
// mpv's software renderer draws (LIZHOU_VIDEO_OUTPUT=opengl or =software decides instead). Both
// render on the window thread when mpv says a new frame is there. The engine must outlive the
// surface.
#include <QImage>
#include <QOpenGLWidget>

struct mpv_render_context;

namespace player::gui {

class MpvEngine;

// The surface that suits the platform, named 画面_播放.
QWidget* MakeVideoSurface(MpvEngine& engine, QWidget* parent);
// The last frame drawn on a surface made above, as the user sees it.
QImage VideoFrame(QWidget* surface);

class GlVideoSurface final : public QOpenGLWidget {
    Q_OBJECT
public:
    GlVideoSurface(MpvEngine& engine, QWidget* parent);
    ~GlVideoSurface() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private slots:
    void frameReady();

private:
    void Release();

    MpvEngine& engine_;
    mpv_render_context* render_ = nullptr;
};

class SoftwareVideoSurface final : public QWidget {
    Q_OBJECT
public:
    SoftwareVideoSurface(MpvEngine& engine, QWidget* parent);
    ~SoftwareVideoSurface() override;
    const QImage& Frame() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void frameReady();

private:
    mpv_render_context* render_ = nullptr;
    QImage image_;
};

}  // namespace player::gui
