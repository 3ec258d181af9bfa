#pragma once
// PositionWatch: reads how far the play page's <video> has played (and its length) twice
// a second, so that the close saves where it was, and can start it at a saved position
// once the page has loaded. Only the program's own
// pages (the HLS page, the engine's page of a direct .mp4) are asked.
#include <functional>
#include <optional>

#include <QObject>

class QTimer;
class QWebEngineView;

namespace history::gui {

class PositionWatch final : public QObject {
    Q_OBJECT
public:
    using Report = std::function<void(double seconds, std::optional<double> length)>;

    // report runs on the window thread with each position read (the recorder saves only
    // every few seconds of it).
    PositionWatch(QWebEngineView& page, Report report, QObject* parent = nullptr);

    // A new episode was loaded into the page: follow it when tracks, and move it to
    // startAt (seconds) once its video knows its length.
    void Follow(bool tracks, std::optional<double> startAt = std::nullopt);

    static constexpr int kIntervalMs = 500;

private:
    void Read();

    QWebEngineView& page_;
    const Report report_;
    QTimer* timer_ = nullptr;
    QMetaObject::Connection seek_;
};

}  // namespace history::gui
