#pragma once
// CategoryListing: fetches the six category pages in order, 300 ms apart, and reports
// status texts, rows and records like the search does. It leaves the caption alone and
// does not clear the list (the window did that before starting it). A listing cannot be
// stopped by the user: each start runs beside the listings still running, and all of them
// report until their end (the owner's end stops them).
#include <optional>

#include "base/settings.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "search/search_word.h"
#include "search/worker_sink.h"

namespace search {

// Everything one listing asks with.
struct ListingRequest {
    base::SiteRoots roots;              // a site whose root is "" lists nothing
    std::optional<int> timeoutSeconds;  // [search] SiteTimeout; unset: the fetch's own limit
    Text word;                          // the search box's text, for the final message only
};

class CategoryListing final {
public:
    // Starts a listing beside those still running.
    void Start(ListingRequest request, jobs::ReportTo<WorkerSink> reportTo);
    // The search box was edited: the final messages of the running listings name word.
    // Safe from any thread.
    void SetWord(Text word) { word_.Set(std::move(word)); }
    // Stops the newest listing (the owner's end stops them all).
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }

private:
    void Run(std::stop_token stop, const ListingRequest& request,
             const jobs::ReportTo<WorkerSink>& report) const;

    SearchWord word_;      // the box's text, shared by the running listings
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace search
