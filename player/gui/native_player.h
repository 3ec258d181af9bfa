#pragma once
// NativePlayer: the picture area of an episode the program plays itself: libmpv's
// picture, the control bar, "正在缓冲…N%" while it waits for the network and
// "即将播放下一集" five seconds before the end. It says when the episode failed (the
// engine's end and log, no picture 20 s after the start, buffering without progress for
// 20 s), when it ended, and what the user's keys asked for.
#include <QElapsedTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "player/play_failure.h"
#include "player/play_preferences.h"
#include "player/stall_watch.h"
#include "player/stream_prepare.h"
#include "widgets/window_job.h"

class QKeyEvent;
class QLabel;
class QTimer;

namespace player::gui {

class MpvEngine;
class PlayControls;

class NativePlayer final : public QWidget, private StreamSink {
    Q_OBJECT
public:
    explicit NativePlayer(QWidget* parent = nullptr);
    ~NativePlayer() override;

    // Prepares the episode at address (its playlist read and cleaned of adverts when
    // removeAdverts) and plays it from startAt seconds; held paused until Release().
    void Load(const Text& address, double startAt, bool held, bool removeAdverts);
    void Release();
    void Stop();
    bool Active() const { return active_; }
    // The address loaded last.
    const QString& Address() const { return address_; }
    // The picture has come since the last load.
    bool Showing() const { return showing_; }

    double Position() const;
    double Length() const;
    bool Paused() const;
    QImage Frame() const;

    void SetPreferences(const PlayPreferences& preferences);
    const PlayPreferences& Preferences() const { return preferences_; }
    // Whether a next episode follows (for the notice before the end).
    void SetNextEpisode(bool there) { nextThere_ = there; }

    // Where the title's intro ends and its outro starts (seconds), for every episode: an
    // episode starting before the intro's end jumps there, one reaching the outro ends.
    void SetSkipMarks(std::optional<double> introEnd, std::optional<double> outroStart);

    // The player's keys; true when the key was one of them.
    bool HandleKey(const QKeyEvent& key);

signals:
    void failed(const player::PlayFailure& failure);
    void ended();
    // The episode's picture is there and nothing holds it any longer (once a load).
    void pictureShown();
    // Every position the picture reached (many a second).
    void positionChanged(double seconds);
    void episodeStepAsked(int step);  // -1 the episode before, +1 the next
    void fullScreenAsked();
    void fullScreenLeft();
    void preferencesChanged(const player::PlayPreferences& preferences);
    // The user set a skip mark at seconds (intro: the intro's end; else the outro's start).
    void markSet(bool intro, double seconds);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void StreamPrepared(const PreparedStream& stream) override;
    void Prepare(std::optional<std::size_t> quality, double startAt);
    void Wire();
    void Check();
    void Fail(const PlayFailure& failure);
    void PositionMoved(double seconds);
    void ChangePreferences(const PlayPreferences& preferences);
    void ShowNotice();
    void PlaceOverlays();
    void SkipIntro();
    void Mark(bool intro);
    void Notice(const QString& text);

    std::unique_ptr<MpvEngine> engine_;
    QWidget* surface_ = nullptr;
    PlayControls* controls_ = nullptr;
    QLabel* buffering_ = nullptr;
    QLabel* notice_ = nullptr;
    QTimer* watchTimer_ = nullptr;
    QElapsedTimer clock_;
    StallWatch stall_;
    FailureClues clues_;
    PlayPreferences preferences_;
    QString address_;
    Text episode_;  // as the core holds it
    bool removeAdverts_ = true;
    double startAt_ = 0;
    widgets::WindowJob<StreamPreparer> prepare_{this};
    unsigned loads_ = 0;  // preparations started: a late report of an older one is dropped
    bool active_ = false;
    bool showing_ = false;
    bool held_ = false;
    bool nextThere_ = false;
    std::optional<double> introEnd_, outroStart_;
    bool introDone_ = false;  // once a load
};

}  // namespace player::gui
