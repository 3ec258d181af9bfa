#include "history/gui/position_watch.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace history::gui {
namespace {

// [position, length]; the length is -1 while the video does not know it (a live stream).
const QString kReadPosition = QStringLiteral(
    "(function() { var v = document.querySelector('video');"
    " if (!v || !(v.currentTime > 0)) return [-1, -1];"
    " return [v.currentTime, isFinite(v.duration) && v.duration > 0 ? v.duration : -1]; })()");

// Moves the video once it plays: a seek before the stream is attached (hls.js attaches it
// after the load) or before the first picture is lost or undone.
QString SeekScript(double seconds) {
    return QStringLiteral(
               "(function(t) { var tries = 0; function seek() {"
               " var v = document.querySelector('video');"
               " if (!v) { if (++tries < 50) setTimeout(seek, 200); return; }"
               " if (v.currentTime > 0) { v.currentTime = t; return; }"
               " v.addEventListener('timeupdate', function moved() {"
               "  if (v.currentTime <= 0) return;"
               "  v.removeEventListener('timeupdate', moved); v.currentTime = t; }); }"
               " seek(); })(%1)")
        .arg(seconds, 0, 'f', 3);
}

}  // namespace

PositionWatch::PositionWatch(QWebEngineView& page, Report report, QObject* parent)
    : QObject(parent), page_(page), report_(std::move(report)), timer_(new QTimer(this)) {
    timer_->setInterval(kIntervalMs);
    connect(timer_, &QTimer::timeout, this, &PositionWatch::Read);
}

void PositionWatch::Follow(bool tracks, std::optional<double> startAt) {
    disconnect(seek_);
    if (tracks) timer_->start(); else timer_->stop();
    if (!tracks || !startAt || *startAt <= 0) return;
    seek_ = connect(&page_, &QWebEngineView::loadFinished, this, [this, seconds = *startAt](bool) {
        disconnect(seek_);
        page_.page()->runJavaScript(SeekScript(seconds));
    });
}

void PositionWatch::Read() {
    // The answer comes later on this thread; none comes once the page is gone.
    page_.page()->runJavaScript(kReadPosition, [this](const QVariant& value) {
        const QVariantList read = value.toList();
        if (read.size() != 2) return;
        bool ok = false;
        const double seconds = read[0].toDouble(&ok);
        if (!ok || seconds < 0) return;
        const double length = read[1].toDouble(&ok);
        report_(seconds, ok && length > 0 ? std::optional<double>(length) : std::nullopt);
    });
}

}  // namespace history::gui
