#pragma once
// How a job's reports reach its sink: a report is a call on the sink, and the job hands
// each one to a ReportTo, which runs it where the sink lives: at once on the job's thread
// (the command line, the tests), or on a window's thread through its report door
// (widgets::WindowJob::ReportsTo). Every job with a sink reports this way.
#include <functional>
#include <memory>
#include <utility>

namespace jobs {

template <typename Sink>
using Report = std::function<void(Sink&)>;

template <typename Sink>
using ReportTo = std::function<void(Report<Sink>)>;

// Runs every report at once, on the job's own thread; the sink is kept while the path is.
template <typename Sink>
ReportTo<Sink> ReportDirectly(std::shared_ptr<Sink> sink) {
    return [sink = std::move(sink)](Report<Sink> report) { report(*sink); };
}

}  // namespace jobs
