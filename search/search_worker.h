#pragma once
// SearchWorker: posts the search word to the sixteen sites in table order, 300 ms apart,
// while it asks the collection-API sources all at once beside them (at most [search]
// ApiParallel in flight, no pauses: they are independent hosts), and reports the caption,
// the status texts, each row and each source's record as they happen (an API source's
// rows as one batch, after the sites'). A site whose root is "" is off: it is not asked
// and gets no pause. Runs on a jobs::Worker; Stop() ends it at once (the pause wakes, the
// transfer in flight is aborted) and may be called from inside a report.
#include "base/settings.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "search/api_asking.h"
#include "search/api_sources.h"
#include "search/search_word.h"
#include "search/worker_sink.h"

namespace search {

// Everything one search asks with.
struct SearchRequest {
    base::SiteRoots roots;  // the sixteen sites; a root "" is off
    SourceSettings more;    // the collection-API sources and the time limits
    Text word;              // the search box's text at the start
};

class SearchWorker final {
public:
    // Starts a search; one still running is stopped and left to end (not waited for).
    void Start(SearchRequest request, jobs::ReportTo<WorkerSink> reportTo);
    // The search box was edited: the sites not yet asked get word, and the final message
    // names it. Safe from any thread.
    void SetWord(Text word) { word_.Set(std::move(word)); }
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }
    bool Running() const { return worker_.Running(); }

private:
    void Run(std::stop_token stop, const SearchRequest& request,
             const jobs::ReportTo<WorkerSink>& report) const;

    SearchWord word_;
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace search
