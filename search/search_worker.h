#pragma once
// SearchWorker: posts the search word to the sixteen sites in table order, 300 ms apart,
// and reports the caption, the status texts, each row and each site's record as they
// happen. Runs on a jobs::Worker; Stop() ends it at once (the pause wakes, the transfer in
// flight is aborted) and may be called from inside a report.
#include <memory>

#include "app/settings.h"
#include "jobs/worker.h"
#include "search/search_word.h"
#include "search/worker_sink.h"

namespace search {

class SearchWorker final {
public:
    explicit SearchWorker(app::SiteRoots roots) : roots_(std::move(roots)) {}

    // Starts a search; one still running is stopped and joined first. The word is read
    // before each site and once more for the final message.
    void Start(ReportTo report, std::shared_ptr<const SearchWord> word);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }
    bool Running() const { return worker_.Running(); }

private:
    void Run(std::stop_token stop, const ReportTo& report, const SearchWord& word) const;

    const app::SiteRoots roots_;
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace search
