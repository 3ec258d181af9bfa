/*
 * Builds and runs the request for one site or category page, and passes a fetched page on to the
 * sink as status, rows and record, in that order. The fetch steps return a record without a row
 * count, which ReportPage fills in after matching. A stop ends the reporting at the next Tell that
 * returns false.
 */
#include "search/site_step.h"

#include "jobs/worker.h"

namespace search {

SitePage AskSite(const SiteSource& source, const Text& word, std::stop_token stop,
                 std::optional<int> timeoutSeconds) {
    web::PageRequest request;
    request.url = SearchAddress(source);
    request.method = web::Method::Post;
    request.body = SearchBody(*source.site, word);
    request.timeoutSeconds = timeoutSeconds;
    request.stop = stop;
    return FetchRecorded(request, source.site->name);
}

SitePage FetchCategory(const CategoryPage& page, const base::SiteRoots& roots, std::stop_token stop,
                       std::optional<int> timeoutSeconds) {
    web::PageRequest request;
    request.url = CategoryPageAddress(page, roots);
    request.timeoutSeconds = timeoutSeconds;
    request.stop = stop;
    // Site numbers start at 1 and the table at 0: a page of site 2 takes its name from index 1.
    return FetchRecorded(request, Sites()[static_cast<std::size_t>(page.site - 1)].name);
}

bool ReportPage(const jobs::ReportTo<WorkerSink>& report, std::stop_token stop,
                extract::RegexMatcher& matcher, const SiteSource& source, const Text& statusText,
                SitePage fetched) {
    const bool shown = jobs::Tell(report, stop, [statusText](WorkerSink& sink) {
        sink.SetStatus("");
        sink.SetStatus(statusText);
    });
    if (!shown) return false;
    // This leaves the matches in matcher, where RowAt reads them, so the matcher must not be
    // reused before the loop ends.
    const int count = MatchRows(matcher, *source.site, fetched.page);
    for (int i = 1; i <= count; ++i) {
        const bool told = jobs::Tell(
            report, stop,
            [row = RowAt(matcher, source, i)](WorkerSink& sink) { sink.AppendRow(row); });
        // Rows already told stay with the sink, but no record follows them.
        if (!told) return false;
    }
    fetched.record.rows = count;
    return jobs::Tell(report, stop, [record = std::move(fetched.record)](WorkerSink& sink) {
        sink.SiteDone(record);
    });
}

}  // namespace search
