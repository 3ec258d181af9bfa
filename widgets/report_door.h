#pragma once
// ReportDoor: carries a worker's reports to its window's thread, in the order they were
// posted, and drops them at delivery when the window is gone or a newer job has started
// (each Open() starts a new generation). Every window with a background job uses it.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "jobs/report_to.h"

namespace widgets {

namespace detail {
struct DoorState;
}

// What a job posts through: copyable and callable from any thread.
class ReportPoster final {
public:
    ReportPoster() = default;
    // Runs change on the window's thread, unless the window is gone or this job is no
    // longer the newest when it gets there.
    void operator()(std::function<void()> change) const;
    // Still the newest job (the window may use it before starting work of its own).
    bool Current() const;

private:
    friend class ReportDoor;
    ReportPoster(std::shared_ptr<detail::DoorState> state, std::uint64_t generation)
        : state_(std::move(state)), generation_(generation) {}
    std::shared_ptr<detail::DoorState> state_;
    std::uint64_t generation_ = 0;
};

// Turns a poster into the report path of a worker whose reports are calls on a sink that
// lives on the window's thread: each report runs there, on sink, unless the door dropped it.
template <typename Sink>
jobs::ReportTo<Sink> DeliverTo(ReportPoster post, Sink& sink) {
    return [post = std::move(post), &sink](jobs::Report<Sink> report) {
        post([&sink, report = std::move(report)] { report(sink); });
    };
}

class ReportDoor final {
public:
    // window: the object whose thread runs the reports; the door must not outlive it.
    explicit ReportDoor(QObject* window);
    // From now on nothing more is delivered, also of reports already queued.
    ~ReportDoor();
    ReportDoor(const ReportDoor&) = delete;
    ReportDoor& operator=(const ReportDoor&) = delete;

    // A new job: reports of every earlier job are dropped from now on.
    ReportPoster Open();
    // Drops the reports of every job opened so far (a stop).
    void Close();

private:
    std::shared_ptr<detail::DoorState> state_;
};

}  // namespace widgets
