#pragma once
// CategoryListing: fetches the six category pages in order, 300 ms apart, and reports
// status texts, rows and records like the search does. It leaves the caption alone and
// does not clear the list (the window did that before starting it). Runs on a
// jobs::Worker, like the search.
#include <memory>
#include <optional>

#include "base/settings.h"
#include "jobs/worker.h"
#include "search/search_word.h"
#include "search/worker_sink.h"

namespace search {

class CategoryListing final {
public:
    // timeoutSeconds: [search] SiteTimeout, unset for the fetch's own limit.
    explicit CategoryListing(base::SiteRoots roots, std::optional<int> timeoutSeconds = {})
        : roots_(std::move(roots)), timeoutSeconds_(timeoutSeconds) {}

    // Starts the listing; one still running is stopped and left to end. word is only
    // read for the final message (the listing itself asks for no word).
    void Start(ReportTo report, std::shared_ptr<const SearchWord> word);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }
    bool Running() const { return worker_.Running(); }

private:
    void Run(std::stop_token stop, const ReportTo& report, const SearchWord& word) const;

    const base::SiteRoots roots_;
    const std::optional<int> timeoutSeconds_;
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace search
