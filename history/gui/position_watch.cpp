#include "history/gui/position_watch.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace history::gui {
namespace {

const QString kReadPosition = QStringLiteral(
    "(function() { var v = document.querySelector('video');"
    " return v && v.currentTime > 0 ? v.currentTime : -1; })()");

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
        bool ok = false;
        const double seconds = value.toDouble(&ok);
        if (ok && seconds >= 0) report_(seconds);
    });
}

}  // namespace history::gui
