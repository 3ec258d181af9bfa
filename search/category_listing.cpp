/*
 * Walks the category pages on the worker thread, fetching those whose site has a root and
 * reporting them one after another. A false from the pause or from ReportPage ends the run at
 * once, without the final message.
 */
#include "search/category_listing.h"

#include "extract/regex_matcher.h"
#include "search/site_step.h"

namespace search {

// The lambda owns the shared word, which therefore lives as long as the run needs it.
void CategoryListing::Start(ReportTo report, std::shared_ptr<const SearchWord> word) {
    worker_.Start([this, report = std::move(report), word = std::move(word)](std::stop_token stop) {
        Run(stop, report, *word);
    });
}

void CategoryListing::Run(std::stop_token stop, const ReportTo& report,
                          const SearchWord& word) const {
    extract::RegexMatcher matcher;
    bool first = true;
    for (const auto& page : CategoryPages()) {
        // page.site counts from 1, the table from 0.
        const SiteSource source =
            SourceOf(Sites()[static_cast<std::size_t>(page.site - 1)], roots_);
        // A site switched off lists nothing and gets no pause.
        if (source.root.empty()) continue;
        if (!first && !jobs::Pause(stop, kPauseBetweenRequestsMs)) return;
        first = false;
        SitePage fetched = FetchCategory(page, roots_, stop, timeoutSeconds_);
        if (!ReportPage(report, stop, matcher, source, page.statusText, std::move(fetched))) return;
    }
    // The word is read here, on the worker, and copied into the report.
    jobs::Tell(report, stop, [word = word.Get()](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage(word);
    });
}

}  // namespace search
