#include "player/gui/mpv_engine.h"

#include <mpv/client.h>

#include <clocale>
#include <string>

namespace player::gui {
namespace {

enum Observed : std::uint64_t { kTimePos = 1, kDuration, kPause, kPausedForCache, kCacheState };

void Wakeup(void* engine) {
    // mpv's thread: only a call posted to the window thread.
    QMetaObject::invokeMethod(static_cast<QObject*>(engine), "drain", Qt::QueuedConnection);
}

void Option(mpv_handle* mpv, const char* name, const char* value) {
    mpv_set_option_string(mpv, name, value);
}

}  // namespace

MpvEngine::MpvEngine(QObject* parent) : QObject(parent) {
    // libmpv reads numbers with the C locale's rules.
    std::setlocale(LC_NUMERIC, "C");
    mpv_ = mpv_create();
    if (!mpv_) return;
    Option(mpv_, "vo", "libmpv");
    Option(mpv_, "hwdec", "no");
    Option(mpv_, "terminal", "no");
    Option(mpv_, "input-default-bindings", "no");
    Option(mpv_, "input-vo-keyboard", "no");
    Option(mpv_, "osc", "no");
    Option(mpv_, "ytdl", "no");
    Option(mpv_, "idle", "yes");
    Option(mpv_, "keep-open", "no");
    Option(mpv_, "load-scripts", "no");
    Option(mpv_, "config", "no");
    Option(mpv_, "audio-fallback-to-null", "yes");
    // A silent server is given up after this long (ffmpeg's own wait is much longer).
    Option(mpv_, "network-timeout", "15");
    Option(mpv_, "cache", "yes");
    // A start or a seek lands on the second asked for, not on the keyframe before it.
    Option(mpv_, "hr-seek", "yes");
    if (mpv_initialize(mpv_) < 0) {
        mpv_terminate_destroy(mpv_);
        mpv_ = nullptr;
        return;
    }
    mpv_request_log_messages(mpv_, "warn");
    mpv_observe_property(mpv_, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(mpv_, kPause, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(mpv_, kCacheState, "cache-buffering-state", MPV_FORMAT_INT64);
    mpv_set_wakeup_callback(mpv_, Wakeup, this);
}

MpvEngine::~MpvEngine() {
    if (!mpv_) return;
    mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
    mpv_terminate_destroy(mpv_);
}

namespace {

// The file's options with its start: "key=[value],..." as mpv's loadfile takes them.
std::string WithStart(const std::string& options, double startAt) {
    if (startAt <= 0) return options;
    const std::string start = "start=[" + QByteArray::number(startAt, 'f', 3).toStdString() + "]";
    return options.empty() ? start : start + "," + options;
}

}  // namespace

void MpvEngine::Load(const std::string& address, double startAt, const std::string& fileOptions) {
    if (!mpv_) {
        emit loadFailed(false);
        return;
    }
    if (loaded_) ++loadsPending_;
    position_ = length_ = 0;
    loaded_ = true;
    waitingForCache_ = false;
    const std::string options = WithStart(fileOptions, startAt);
    const char* command[] = {"loadfile", address.c_str(), "replace", options.c_str(), nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvEngine::Stop() {
    if (!mpv_ || !loaded_) return;
    ++loadsPending_;
    loaded_ = false;
    const char* command[] = {"stop", nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvEngine::SetPaused(bool paused) {
    if (!mpv_) return;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(mpv_, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvEngine::SeekBy(double seconds) {
    if (!mpv_ || !loaded_) return;
    const QByteArray by = QByteArray::number(seconds, 'f', 3);
    const char* command[] = {"seek", by.constData(), "relative+exact", nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvEngine::SeekTo(double seconds) {
    if (!mpv_ || !loaded_) return;
    const QByteArray to = QByteArray::number(seconds, 'f', 3);
    const char* command[] = {"seek", to.constData(), "absolute+exact", nullptr};
    mpv_command_async(mpv_, 0, command);
}

void MpvEngine::SetVolume(int volume) {
    if (!mpv_) return;
    double value = volume;
    mpv_set_property_async(mpv_, 0, "volume", MPV_FORMAT_DOUBLE, &value);
}

void MpvEngine::SetSpeed(double speed) {
    if (!mpv_) return;
    mpv_set_property_async(mpv_, 0, "speed", MPV_FORMAT_DOUBLE, &speed);
}

void MpvEngine::drain() { DrainEvents(); }

void MpvEngine::DrainEvents() {
    while (mpv_) {
        const mpv_event* event = mpv_wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) break;
        Handle(*event);
    }
}

void MpvEngine::Handle(const mpv_event& event) {
    switch (event.event_id) {
        case MPV_EVENT_PROPERTY_CHANGE:
            PropertyChanged(event);
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            emit playbackStarted();
            break;
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* message = static_cast<const mpv_event_log_message*>(event.data);
            emit logLine(QString::fromUtf8(message->prefix),
                         QString::fromUtf8(message->text).trimmed());
            break;
        }
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event.data);
            // The end of a file replaced by a newer load or stopped is no news.
            if (loadsPending_ > 0) {
                --loadsPending_;
                break;
            }
            loaded_ = false;
            if (end->reason == MPV_END_FILE_REASON_EOF)
                emit reachedEnd();
            else if (end->reason == MPV_END_FILE_REASON_ERROR)
                emit loadFailed(end->error == MPV_ERROR_UNKNOWN_FORMAT);
            break;
        }
        default:
            break;
    }
}

void MpvEngine::PropertyChanged(const mpv_event& event) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    const bool has = property->format != MPV_FORMAT_NONE && property->data;
    switch (event.reply_userdata) {
        case kTimePos:
            position_ = has ? *static_cast<double*>(property->data) : 0;
            if (has) emit positionChanged(position_);
            break;
        case kDuration:
            length_ = has ? *static_cast<double*>(property->data) : 0;
            emit lengthChanged(length_);
            break;
        case kPause:
            paused_ = has && *static_cast<int*>(property->data) != 0;
            emit pausedChanged(paused_);
            break;
        case kPausedForCache:
            waitingForCache_ = has && *static_cast<int*>(property->data) != 0;
            if (!waitingForCache_) emit bufferingEnded();
            break;
        case kCacheState:
            if (has && waitingForCache_)
                emit buffering(static_cast<int>(*static_cast<std::int64_t*>(property->data)));
            break;
        default:
            break;
    }
}

}  // namespace player::gui
