#include "search/api_step.h"

#include "jobs/worker.h"
#include "search/api_listing.h"

namespace search {

ApiPage AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop,
                      std::optional<int> timeoutSeconds) {
    web::PageRequest request;
    request.url = ApiSearchAddress(source, word);
    request.timeoutSeconds = timeoutSeconds;
    request.stop = stop;
    return FetchRecordedAnswer(request, source.name);
}

bool ReportApiAnswer(const ReportTo& report, std::stop_token stop, const ApiSource& source, ApiPage fetched) {
    const bool shown = jobs::Tell(report, stop, [statusText = ApiStatusText(source)](WorkerSink& sink) {
        sink.SetStatus("");
        sink.SetStatus(statusText);
    });
    if (!shown) return false;
    const ApiListing listing = ReadApiListing(source, fetched.page);
    for (const ResultRow& row : listing.rows)
        if (!jobs::Tell(report, stop, [row](WorkerSink& sink) { sink.AppendRow(row); })) return false;
    fetched.record.rows = static_cast<int>(listing.rows.size());
    fetched.record.unreadable = !listing.readable;
    return jobs::Tell(report, stop, [record = std::move(fetched.record)](WorkerSink& sink) { sink.SiteDone(record); });
}

}  // namespace search
