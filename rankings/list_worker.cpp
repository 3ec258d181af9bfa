/*
 * Runs one list's refresh as a single job, sending each change to the sink as a closure through
 * the report.
 */
#include "rankings/list_worker.h"

#include "base/fetch_trace.h"

namespace rankings {

void ListWorker::Start(int delayMs, Fetch fetch, ListReportTo report) {
    worker_.Start([delayMs, fetch = std::move(fetch), report = std::move(report)](std::stop_token stop) {
        if (delayMs > 0 && !jobs::Pause(stop, delayMs)) return;
        report([](ListSink& sink) { sink.ClearRows(); });
        const ListFetch result = fetch(stop);
        // A stopped fetch still returns rows; leaving here keeps them off the list.
        if (stop.stop_requested()) return;
        base::PrintFetchTrace(result.address, result.outcome);
        report([rows = result.rows](ListSink& sink) { sink.ShowRows(rows); });
    });
}

}  // namespace rankings
