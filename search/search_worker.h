#pragma once
// SearchWorker: posts the search word to the sixteen sites in table order, 300 ms apart,
// while it asks the collection-API sources all at once beside them (at most [search]
// ApiParallel in flight, no pauses: they are independent hosts), and reports the caption, the status
// texts, each row and each source's record as they happen (an API source's rows together, after the sites'). A site whose root is "" is
// off: it is not asked and gets no pause. Runs on a jobs::Worker; Stop() ends it at once (the pause wakes, the transfer in
// flight is aborted) and may be called from inside a report.
#include <memory>

#include "base/settings.h"
#include "jobs/worker.h"
#include "search/api_asking.h"
#include "search/api_sources.h"
#include "search/search_word.h"
#include "search/worker_sink.h"

namespace search {

class SearchWorker final {
public:
    explicit SearchWorker(base::SiteRoots roots, SourceSettings more = {})
        : roots_(std::move(roots)), more_(std::move(more)) {}

    // Starts a search; one still running is stopped and left to end (not waited for). The word is read
    // before each site and once more for the final message.
    void Start(ReportTo report, std::shared_ptr<const SearchWord> word);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }
    bool Running() const { return worker_.Running(); }

private:
    void Run(std::stop_token stop, const ReportTo& report, const SearchWord& word) const;
    // Each source's rows and record as it answers; records numbered from firstOrder in
    // search order. False when stopped.
    bool ReportApiAnswers(std::stop_token stop, const ReportTo& report, ApiBatch& batch, int firstOrder) const;

    const base::SiteRoots roots_;
    const SourceSettings more_;
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace search
