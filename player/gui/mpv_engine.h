#pragma once
// MpvEngine: one libmpv player for the player window. Its events are read on the window
// thread: mpv's wakeup callback (on mpv's own thread) only posts a call to this object,
// which then drains the event queue. The picture is drawn by a VideoSurface through mpv's
// render API. Every state it learns is given out as a signal.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>

struct mpv_handle;
struct mpv_event;

namespace player::gui {

class MpvEngine final : public QObject {
    Q_OBJECT
public:
    explicit MpvEngine(QObject* parent = nullptr);
    ~MpvEngine() override;
    MpvEngine(const MpvEngine&) = delete;
    MpvEngine& operator=(const MpvEngine&) = delete;

    // nullptr when libmpv could not be started.
    mpv_handle* Handle() const { return mpv_; }

    // Plays address (a URL or a file, UTF-8) from startAt seconds (0: the start), with
    // options for this file only.
    void Load(const std::string& address, double startAt = 0, const std::string& options = {});
    void Stop();
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }
    void TogglePause() { SetPaused(!paused_); }
    // Seconds from the current position (relative) or from the start.
    void SeekBy(double seconds);
    void SeekTo(double seconds);
    void SetVolume(int volume);
    void SetSpeed(double speed);

    double Position() const { return position_; }
    double Length() const { return length_; }
    bool Loaded() const { return loaded_; }

signals:
    void positionChanged(double seconds);
    void lengthChanged(double seconds);
    void pausedChanged(bool paused);
    // The first picture of the file (and after each seek) is there.
    void playbackStarted();
    // Waiting for the network: the buffer is percent full; ended when it plays on.
    void buffering(int percent);
    void bufferingEnded();
    // One line of the engine's log at warning level or above.
    void logLine(const QString& prefix, const QString& text);
    // The file ended: reached its end, or failed (unknownFormat: no stream could be read).
    void reachedEnd();
    void loadFailed(bool unknownFormat);

private slots:
    void drain();

private:
    void DrainEvents();
    void Handle(const mpv_event& event);
    void PropertyChanged(const mpv_event& event);

    mpv_handle* mpv_ = nullptr;
    double position_ = 0;
    double length_ = 0;
    bool paused_ = false;
    bool loaded_ = false;
    bool waitingForCache_ = false;
    unsigned long long loadsPending_ = 0;  // end events of files replaced by a newer load
};

}  // namespace player::gui
