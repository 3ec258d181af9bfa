#pragma once
// WindowJob: a window's background job, held as one member: the Qt-free worker that runs
// it and the report door its reports come through. The worker goes first (its threads are
// stopped and collected), the door after it, so no report can reach a window that is
// being destroyed. Every window with background work holds it this way.
//
//     widgets::WindowJob<rankings::ListWorker> films_{this};
//     films_->Start(request, films_.ReportsTo<ListSink>(filmSink_));
#include <utility>

#include "jobs/report_to.h"
#include "widgets/report_door.h"

namespace widgets {

// Tag of the constructor for a worker that reports from its construction on.
struct MadeWithPoster {};

template <typename Worker>
class WindowJob final {
public:
    // window: the object whose thread takes the reports; the job must not outlive it.
    template <typename... WorkerArgs>
    explicit WindowJob(QObject* window, WorkerArgs&&... args)
        : door_(window), worker_(std::forward<WorkerArgs>(args)...) {}
    // A worker that lives as long as its window and reports from the start (the record
    // keeper): make(poster) makes it, poster being the door's one generation.
    template <typename Make>
    WindowJob(QObject* window, MadeWithPoster, Make make)
        : door_(window), worker_(make(door_.Open())) {}
    WindowJob(const WindowJob&) = delete;
    WindowJob& operator=(const WindowJob&) = delete;

    // A new job's report path: reports of every earlier one are dropped from now on.
    ReportPoster Open() { return door_.Open(); }
    // The report path of a worker whose reports are calls on a sink living on the window's thread.
    template <typename Sink>
    jobs::ReportTo<Sink> ReportsTo(Sink& sink) {
        return DeliverTo(door_.Open(), sink);
    }
    // Stops the job and drops whatever it still reports.
    void Stop() {
        door_.Close();
        worker_.Stop();
    }

    Worker* operator->() { return &worker_; }
    const Worker* operator->() const { return &worker_; }
    Worker& operator*() { return worker_; }

private:
    ReportDoor door_;  // declared first: outlives the worker
    Worker worker_;
};

}  // namespace widgets
