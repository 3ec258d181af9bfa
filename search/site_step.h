#pragma once
// The per-site step shared by the search and the category listing: ask one site, then
// report what its page gave. Each step is a plain function of its source, so anything
// that asks sites with the search's rules (a check of every source, more sources) can
// take the same steps.
#include <optional>
#include <stop_token>
#include <utility>

#include "base/settings.h"
#include "extract/regex_matcher.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "search/site_record.h"
#include "search/site_table.h"
#include "search/worker_sink.h"

namespace search {

// Between the requests to two sites (or two category pages).
inline constexpr int kPauseBetweenRequestsMs = 300;

// The pause before every request of a job but the first one it makes (a site that is off
// makes none, so it gets no pause either).
class RequestPacing final {
public:
    explicit RequestPacing(std::stop_token stop) : stop_(std::move(stop)) {}
    // Before each request: false when the job was stopped during the pause.
    bool BeforeRequest() {
        return std::exchange(first_, false) || jobs::Pause(stop_, kPauseBetweenRequestsMs);
    }

private:
    std::stop_token stop_;
    bool first_ = true;
};

// Posts word to the source with its site's search address, body and encoding. The
// record's rows are still 0: MatchRows over the page counts them (ReportPage does).
// timeoutSeconds: [search] SiteTimeout, unset for the fetch's own limit.
SitePage AskSite(const SiteSource& source, const Text& word, std::stop_token stop,
                 std::optional<int> timeoutSeconds = {});
// GETs one category page.
SitePage FetchCategory(const CategoryPage& page, const base::SiteRoots& roots, std::stop_token stop,
                       std::optional<int> timeoutSeconds = {});

// Shows statusText ("" first), reports the rows one by one as they are cut, then the
// site's record with its row count. False when stopped meanwhile.
bool ReportPage(const jobs::ReportTo<WorkerSink>& report, std::stop_token stop,
                extract::RegexMatcher& matcher, const SiteSource& source, const Text& statusText,
                SitePage fetched);

}  // namespace search
