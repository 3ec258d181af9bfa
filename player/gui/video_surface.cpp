/*
 * Shows an mpv engine's picture in a Qt widget, through either OpenGL or mpv's software renderer.
 * When mpv has news, Update queues frameReady on the surface, which asks mpv whether a frame is
 * due and then schedules a repaint. The OpenGL surface renders inside paintGL, while the software
 * one renders into an image in frameReady and its paintEvent just paints that image. Each surface
 * owns its render context and must free it while the engine still lives.
 */
#include "player/gui/video_surface.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPainter>
#include <cstdlib>

#include "player/gui/mpv_engine.h"

namespace player::gui {
namespace {

// mpv looks up its OpenGL functions through this, so a context must be current when CreateContext
// runs; Qt sees to that before it calls initializeGL.
void* ProcAddress(void*, const char* name) {
    QOpenGLContext* context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void*>(context->getProcAddress(name)) : nullptr;
}

// mpv forbids calls to its API from this callback, so the check for a frame waits for frameReady.
// The slot is found by its name at run time: renaming it on either surface breaks the link without
// a compile error.
void Update(void* surface) {
    // mpv's render thread: only a call posted to the window thread.
    QMetaObject::invokeMethod(static_cast<QObject*>(surface), "frameReady", Qt::QueuedConnection);
}

// Gives null without a handle or when mpv refuses; the surfaces then stay black.
mpv_render_context* CreateContext(mpv_handle* mpv, mpv_render_param* params, QObject* surface) {
    mpv_render_context* render = nullptr;
    if (!mpv || mpv_render_context_create(&render, mpv, params) < 0) return nullptr;
    mpv_render_context_set_update_callback(render, Update, surface);
    return render;
}

void Free(mpv_render_context*& render) {
    if (!render) return;
    // Unhooked first, so that mpv cannot call Update with a surface that is going away.
    mpv_render_context_set_update_callback(render, nullptr, nullptr);
    mpv_render_context_free(render);
    // A second call does nothing, as when the context's handler and then the destructor both
    // release.
    render = nullptr;
}

// OpenGL drawn by the CPU (Mesa's llvmpipe or softpipe, as on a virtual display), or none
// at all. Asked once a process, through a context of its own.
bool SoftwareOpenGl() {
    static const bool software = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        // No usable OpenGL counts as software, which leads to the widget that needs none.
        if (!context.create() || !context.makeCurrent(&surface)) return true;
        const auto* name =
            reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
        const QByteArray renderer = QByteArray(name ? name : "").toLower();
        context.doneCurrent();
        return renderer.contains("llvmpipe") || renderer.contains("softpipe") ||
               renderer.contains("software rasterizer");
    }();
    return software;
}

bool DrawsInSoftware() {
    const QByteArray asked = qgetenv("LIZHOU_VIDEO_OUTPUT");
    // Matched exactly, before any probing; other values fall through to the detection below.
    if (asked == "opengl") return false;
    if (asked == "software") return true;
    // Where OpenGL is the CPU's work anyway, mpv's software renderer costs far less: the
    // window then need not compose an OpenGL picture into every frame (about 40 % of the
    // CPU while playing 1080p).
    return QGuiApplication::platformName() == QStringLiteral("offscreen") || SoftwareOpenGl();
}

}  // namespace

QWidget* MakeVideoSurface(MpvEngine& engine, QWidget* parent) {
    QWidget* surface = nullptr;
    if (DrawsInSoftware())
        surface = new SoftwareVideoSurface(engine, parent);
    else
        surface = new GlVideoSurface(engine, parent);
    surface->setObjectName(QStringLiteral("画面_播放"));
    return surface;
}

// The OpenGL branch renders the picture once more to read it back; the software branch hands out
// the image already drawn, null before the first frame. Other widgets and a null pointer give a
// null image.
QImage VideoFrame(QWidget* surface) {
    if (auto* gl = qobject_cast<GlVideoSurface*>(surface)) return gl->grabFramebuffer();
    if (auto* software = qobject_cast<SoftwareVideoSurface*>(surface)) return software->Frame();
    return {};
}

GlVideoSurface::GlVideoSurface(MpvEngine& engine, QWidget* parent)
    : QOpenGLWidget(parent), engine_(engine) {}

GlVideoSurface::~GlVideoSurface() {
    // mpv deletes its OpenGL objects while being freed, so their context must be current.
    makeCurrent();
    Release();
    doneCurrent();
}

void GlVideoSurface::Release() { Free(render_); }

void GlVideoSurface::initializeGL() {
    // Qt calls this again when the widget gets a new context. The handler below has emptied
    // render_ by then, so a new renderer is made.
    if (render_) return;
    mpv_opengl_init_params init{ProcAddress, nullptr};
    char api[] = MPV_RENDER_API_TYPE_OPENGL;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                                 {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &init},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    render_ = CreateContext(engine_.Handle(), params, this);
    // The GL context goes with the widget's window: release mpv's part before it goes.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] {
        makeCurrent();
        Release();
        doneCurrent();
    });
}

void GlVideoSurface::paintGL() {
    if (!render_) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    // Qt sizes are logical but the framebuffer counts device pixels: a width of 640 at ratio 1.5
    // is 960.
    const qreal ratio = devicePixelRatioF();
    mpv_opengl_fbo fbo{static_cast<int>(defaultFramebufferObject()),
                       static_cast<int>(width() * ratio), static_cast<int>(height() * ratio), 0};
    // OpenGL's rows start at the bottom; unflipped, the picture would stand on its head.
    int flipY = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flipY},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
}

void GlVideoSurface::frameReady() {
    if (render_ && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) update();
}

SoftwareVideoSurface::SoftwareVideoSurface(MpvEngine& engine, QWidget* parent) : QWidget(parent) {
    // Qt skips erasing the background, so both branches of paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    char api[] = MPV_RENDER_API_TYPE_SW;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, api},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    render_ = CreateContext(engine.Handle(), params, this);
}

SoftwareVideoSurface::~SoftwareVideoSurface() { Free(render_); }

void SoftwareVideoSurface::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (image_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), image_);
}

void SoftwareVideoSurface::frameReady() {
    if (!render_ || !(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return;
    if (size().isEmpty()) return;
    // Reallocated only after a resize; until the next frame paintEvent stretches the old image.
    if (image_.size() != size()) image_ = QImage(size(), QImage::Format_RGB32);
    int frameSize[2] = {image_.width(), image_.height()};
    // On a little-endian machine these bytes are the layout of Format_RGB32, so no conversion is
    // needed.
    char format[] = "bgr0";
    std::size_t stride = static_cast<std::size_t>(image_.bytesPerLine());
    mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, frameSize},
                                 {MPV_RENDER_PARAM_SW_FORMAT, format},
                                 {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                 {MPV_RENDER_PARAM_SW_POINTER, image_.bits()},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(render_, params);
    update();
}

}  // namespace player::gui
