/*
 * Runs a list request as one background job that reports to its sink in a fixed order: clear,
 * rows, then a reason if there is one.
 */
#include "rankings/list_worker.h"

#include <algorithm>

#include "base/fetch_trace.h"
#include "web/outcome_words.h"

namespace rankings {

void ListWorker::Start(ListRequest request, jobs::ReportTo<ListSink> reportTo) {
    worker_.Start(
        [request = std::move(request), report = std::move(reportTo)](std::stop_token stop) {
            // Stopped during the pause, the job ends before clearing, so the old rows stay.
            if (request.delayMs > 0 && !jobs::Pause(stop, request.delayMs)) return;
            report([](ListSink& sink) { sink.ClearRows(); });
            const ListFetch result = request.fetch(stop);
            if (stop.stop_requested()) return;
            base::PrintFetchTrace(result.address, result.outcome);
            report([rows = result.rows](ListSink& sink) { sink.ShowRows(rows); });
            // Rows past the last entry still carry a number, so only a non-empty title shows that
            // something was found.
            const bool any = std::any_of(result.rows.begin(), result.rows.end(),
                                         [](const RankingRow& row) { return !row.title.empty(); });
            if (Text why = web::NothingFoundWords(result.outcome, any); !why.empty())
                report([why = std::move(why)](ListSink& sink) { sink.NothingFetched(why); });
        });
}

}  // namespace rankings
