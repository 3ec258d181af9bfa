#include "player/gui/native_player.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "player/gui/mpv_engine.h"
#include "player/gui/play_controls.h"
#include "player/gui/video_surface.h"
#include "player/play_time.h"
#include "widgets/qt_text.h"

namespace player::gui {
namespace {

constexpr double kShortStep = 5, kLongStep = 30;
constexpr int kVolumeStep = 5;
constexpr double kNoticeSeconds = 5;
// Each fetch of a playlist may wait this long for its server.
constexpr int kFetchTimeoutSeconds = 15;
constexpr int kLogLateMs = 300;
constexpr int kNoticeMs = 3000;
// A start this close to the intro's end is past it.
constexpr double kIntroSlack = 0.25;

QLabel* Overlay(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(QStringLiteral(
        "color: white; background: rgba(0,0,0,150); font-size: 14px; padding: 4px 10px;"));
    label->hide();
    return label;
}

void Say(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    label->adjustSize();
    label->show();
    label->raise();
}

}  // namespace

NativePlayer::NativePlayer(QWidget* parent)
    : QWidget(parent), engine_(std::make_unique<MpvEngine>()), watchTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("原生播放器"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::black));
    surface_ = MakeVideoSurface(*engine_, this);
    surface_->installEventFilter(this);
    controls_ = new PlayControls(this);
    buffering_ = Overlay(QStringLiteral("标签_缓冲"), this);
    notice_ = Overlay(QStringLiteral("标签_提示"), this);
    clock_.start();
    watchTimer_->setInterval(500);
    connect(watchTimer_, &QTimer::timeout, this, &NativePlayer::Check);
    Wire();
    SetPreferences(preferences_);
}

NativePlayer::~NativePlayer() {
    // mpv's render context goes before mpv itself.
    delete surface_;
}

void NativePlayer::Wire() {
    MpvEngine* engine = engine_.get();
    connect(engine, &MpvEngine::positionChanged, this, &NativePlayer::PositionMoved);
    connect(engine, &MpvEngine::lengthChanged, this, [this](double) { PositionMoved(Position()); });
    connect(engine, &MpvEngine::pausedChanged, controls_, &PlayControls::ShowPaused);
    connect(engine, &MpvEngine::playbackStarted, this, [this] {
        stall_.Picture(clock_.elapsed());
        buffering_->hide();
        const bool first = !showing_;
        showing_ = true;
        if (first && !held_) emit pictureShown();
        if (first) SkipIntro();
    });
    connect(engine, &MpvEngine::buffering, this, [this](int percent) {
        stall_.Buffering(percent, clock_.elapsed());
        Say(buffering_, QStringLiteral("正在缓冲…%1%").arg(percent));
        PlaceOverlays();
    });
    connect(engine, &MpvEngine::bufferingEnded, this, [this] {
        stall_.BufferingEnded(clock_.elapsed());
        buffering_->hide();
    });
    connect(engine, &MpvEngine::logLine, this, [this](const QString& prefix, const QString& text) {
        clues_.Read(prefix.toStdString(), text.toStdString());
    });
    connect(engine, &MpvEngine::loadFailed, this, [this](bool unknownFormat) {
        // The log's last lines (the HTTP status among them) may come after the end.
        QTimer::singleShot(kLogLateMs, this, [this, unknownFormat, load = loads_] {
            if (load == loads_ && active_) Fail(clues_.LoadFailed(unknownFormat));
        });
    });
    connect(engine, &MpvEngine::reachedEnd, this, [this] {
        if (const auto failure = clues_.EndedEarly(engine_->Position(), engine_->Length()))
            return Fail(*failure);
        active_ = false;
        stall_.Stopped();
        watchTimer_->stop();
        notice_->hide();
        emit ended();
    });

    connect(controls_, &PlayControls::pauseToggled, engine, &MpvEngine::TogglePause);
    connect(controls_, &PlayControls::seekAsked, engine, &MpvEngine::SeekTo);
    connect(controls_, &PlayControls::qualityAsked, this,
            [this](int index) { Prepare(static_cast<std::size_t>(index), engine_->Position()); });
    connect(controls_, &PlayControls::fullScreenAsked, this, &NativePlayer::fullScreenAsked);
    connect(controls_, &PlayControls::markAsked, this, &NativePlayer::Mark);
    connect(controls_, &PlayControls::volumeAsked, this, [this](int volume) {
        PlayPreferences changed = preferences_;
        changed.volume = volume;
        ChangePreferences(changed);
    });
    connect(controls_, &PlayControls::speedAsked, this, [this](double speed) {
        PlayPreferences changed = preferences_;
        changed.speed = speed;
        ChangePreferences(changed);
    });
}

void NativePlayer::Load(const Text& address, double startAt, bool held, bool removeAdverts) {
    episode_ = address;
    address_ = widgets::ToQString(address);
    removeAdverts_ = removeAdverts;
    held_ = held;
    controls_->ShowQualities({}, 0);
    Prepare(std::nullopt, startAt);
}

void NativePlayer::Prepare(std::optional<std::size_t> quality, double startAt) {
    ++loads_;
    introDone_ = false;
    clues_.Clear();
    showing_ = false;
    buffering_->hide();
    notice_->hide();
    active_ = true;
    startAt_ = startAt;
    engine_->Stop();
    // The stall watch counts from the click: a playlist that takes long to come is a wait too.
    stall_.Started(clock_.elapsed());
    watchTimer_->start();
    controls_->ShowTimes(startAt, 0);
    prepare_->Start({episode_, removeAdverts_, kFetchTimeoutSeconds, quality},
                    prepare_.ReportsTo<StreamSink>(*this));
}

void NativePlayer::StreamPrepared(const PreparedStream& stream) {
    if (!active_) return;
    if (!stream.Ok()) return Fail({FailureKind::Told, 0, stream.reason});
    QStringList labels;
    for (const StreamQuality& quality : stream.qualities)
        labels << widgets::ToQString(quality.label);
    controls_->ShowQualities(labels, static_cast<int>(stream.quality));
    double start = startAt_;
    if (introEnd_ && start < *introEnd_ - kIntroSlack) {
        // Known before the start: the episode starts where the intro ends.
        start = *introEnd_;
        introDone_ = true;
        Notice(QStringLiteral("已跳过片头"));
    }
    engine_->Load(stream.target, start, LoadfileOptions(stream));
    engine_->SetPaused(held_);
}

void NativePlayer::Release() {
    if (!held_) return;
    held_ = false;
    engine_->SetPaused(false);
    if (showing_) emit pictureShown();
}

void NativePlayer::Stop() {
    active_ = false;
    prepare_->Stop();
    stall_.Stopped();
    watchTimer_->stop();
    buffering_->hide();
    notice_->hide();
    engine_->Stop();
}

double NativePlayer::Position() const { return engine_->Position(); }
double NativePlayer::Length() const { return engine_->Length(); }
bool NativePlayer::Paused() const { return engine_->Paused(); }
QImage NativePlayer::Frame() const { return VideoFrame(surface_); }

void NativePlayer::SetPreferences(const PlayPreferences& preferences) {
    preferences_ = preferences;
    engine_->SetVolume(preferences.volume);
    engine_->SetSpeed(preferences.speed);
    controls_->ShowVolume(preferences.volume);
    controls_->ShowSpeed(preferences.speed);
}

void NativePlayer::ChangePreferences(const PlayPreferences& preferences) {
    if (preferences == preferences_) return;
    SetPreferences(preferences);
    emit preferencesChanged(preferences_);
}

void NativePlayer::Check() {
    if (const auto failure = stall_.Check(clock_.elapsed())) Fail(*failure);
}

void NativePlayer::Fail(const PlayFailure& failure) {
    Stop();
    emit failed(failure);
}

void NativePlayer::PositionMoved(double seconds) {
    stall_.Progress(clock_.elapsed());
    if (active_ && showing_ && outroStart_ && *outroStart_ > 0 && seconds >= *outroStart_) {
        // The outro is skipped: the episode ends here.
        Stop();
        emit ended();
        return;
    }
    controls_->ShowTimes(seconds, engine_->Length());
    const double left = engine_->Length() - seconds;
    if (preferences_.autoNext && nextThere_ && left > 0 && left <= kNoticeSeconds)
        ShowNotice();
    else
        notice_->hide();
    emit positionChanged(seconds);
}

void NativePlayer::ShowNotice() {
    if (notice_->isVisible()) return;
    Say(notice_, QStringLiteral("即将播放下一集"));
    PlaceOverlays();
}

// The notice above the bar's right end, the buffering text in the middle.
void NativePlayer::PlaceOverlays() {
    notice_->move(width() - notice_->width() - 10,
                  height() - PlayControls::kHeight - notice_->height() - 10);
    buffering_->move((width() - buffering_->width()) / 2, (height() - buffering_->height()) / 2);
}

void NativePlayer::SetSkipMarks(std::optional<double> introEnd, std::optional<double> outroStart) {
    introEnd_ = introEnd;
    outroStart_ = outroStart;
    if (showing_) SkipIntro();
}

void NativePlayer::SkipIntro() {
    if (introDone_ || !introEnd_ || !active_) return;
    introDone_ = true;
    if (engine_->Position() >= *introEnd_ - kIntroSlack) return;
    engine_->SeekTo(*introEnd_);
    Notice(QStringLiteral("已跳过片头"));
}

void NativePlayer::Mark(bool intro) {
    if (!active_) return;
    const double at = engine_->Position();
    (intro ? introEnd_ : outroStart_) = at;
    if (intro) introDone_ = true;
    Notice((intro ? QStringLiteral("片头设在 ") : QStringLiteral("片尾设在 ")) +
           widgets::ToQString(PlayTime(at)));
    emit markSet(intro, at);
}

void NativePlayer::Notice(const QString& text) {
    Say(notice_, text);
    PlaceOverlays();
    QTimer::singleShot(kNoticeMs, notice_, [label = notice_, text] {
        if (label->text() == text) label->hide();
    });
}

bool NativePlayer::HandleKey(const QKeyEvent& key) {
    const bool shift = key.modifiers() & Qt::ShiftModifier;
    PlayPreferences changed = preferences_;
    switch (key.key()) {
        case Qt::Key_Space:
            engine_->TogglePause();
            return true;
        case Qt::Key_Left:
            engine_->SeekBy(shift ? -kLongStep : -kShortStep);
            return true;
        case Qt::Key_Right:
            engine_->SeekBy(shift ? kLongStep : kShortStep);
            return true;
        case Qt::Key_Up:
            changed.volume = std::min(100, changed.volume + kVolumeStep);
            break;
        case Qt::Key_Down:
            changed.volume = std::max(0, changed.volume - kVolumeStep);
            break;
        case Qt::Key_BracketLeft:
            changed.speed = SlowerSpeed(changed.speed);
            break;
        case Qt::Key_BracketRight:
            changed.speed = FasterSpeed(changed.speed);
            break;
        case Qt::Key_PageUp:
            emit episodeStepAsked(-1);
            return true;
        case Qt::Key_PageDown:
            emit episodeStepAsked(1);
            return true;
        case Qt::Key_F:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit fullScreenAsked();
            return true;
        case Qt::Key_Escape:
            emit fullScreenLeft();
            return true;
        case Qt::Key_I:
            Mark(true);
            return true;
        case Qt::Key_O:
            Mark(false);
            return true;
        default:
            return false;
    }
    ChangePreferences(changed);
    return true;
}

void NativePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_->setGeometry(rect());
    controls_->setGeometry(0, height() - PlayControls::kHeight, width(), PlayControls::kHeight);
    controls_->raise();
    PlaceOverlays();
}

bool NativePlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::MouseButtonDblClick) {
        emit fullScreenAsked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace player::gui
