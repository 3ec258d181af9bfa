/*
 * Walks the category pages in table order on a worker: each page's site is looked up, the request
 * paced, and the fetched page handed to ReportPage. A false from the pacing or from ReportPage
 * ends the run without the final message.
 */
#include "search/category_listing.h"

#include "extract/regex_matcher.h"
#include "search/site_step.h"

namespace search {

void CategoryListing::Run(std::stop_token stop, const ListingRequest& request,
                          const jobs::ReportTo<WorkerSink>& report) const {
    extract::RegexMatcher matcher;
    RequestPacing pacing(stop);
    for (const auto& page : CategoryPages()) {
        // page.site counts from 1, so site 1 is Sites()[0].
        const SiteSource source =
            SourceOf(Sites()[static_cast<std::size_t>(page.site - 1)], request.roots);
        // A site switched off lists nothing and gets no pause.
        if (source.root.empty()) continue;
        if (!pacing.BeforeRequest()) return;
        SitePage fetched = FetchCategory(page, request.roots, stop, request.timeoutSeconds);
        if (!ReportPage(report, stop, matcher, source, page.statusText, std::move(fetched))) return;
    }
    // The word is read here, after the last page, so a SetWord during the run still reaches the
    // final message.
    jobs::Tell(report, stop, [word = word_.Get()](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage(word);
    });
}

void CategoryListing::Start(ListingRequest request, jobs::ReportTo<WorkerSink> reportTo) {
    word_.Set(request.word);
    worker_.StartBeside([this, request = std::move(request), report = std::move(reportTo)](
                            std::stop_token stop) { Run(stop, request, report); });
}

}  // namespace search
