#include "widgets/report_door.h"

#include <QMetaObject>
#include <atomic>
#include <mutex>

namespace widgets {

namespace detail {
struct DoorState {
    std::mutex mutex;  // guards window against the door's end while a job posts
    QObject* window = nullptr;
    std::atomic<std::uint64_t> generation{0};
};
}  // namespace detail

void ReportPoster::operator()(std::function<void()> change) const {
    if (!state_) return;
    std::lock_guard lock(state_->mutex);
    if (!state_->window || state_->generation.load() != generation_) return;
    // Queued calls to one object run in the order they were posted; the door is checked
    // again at delivery, since a newer job may have started in between.
    QMetaObject::invokeMethod(
        state_->window,
        [state = state_, generation = generation_, change = std::move(change)] {
            if (state->generation.load() == generation) change();
        },
        Qt::QueuedConnection);
}

bool ReportPoster::Current() const { return state_ && state_->generation.load() == generation_; }

ReportDoor::ReportDoor(QObject* window) : state_(std::make_shared<detail::DoorState>()) {
    state_->window = window;
}

ReportDoor::~ReportDoor() {
    Close();
    std::lock_guard lock(state_->mutex);
    state_->window = nullptr;
}

ReportPoster ReportDoor::Open() { return ReportPoster(state_, ++state_->generation); }

void ReportDoor::Close() { ++state_->generation; }

}  // namespace widgets
