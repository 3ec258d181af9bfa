#include "search/category_listing.h"

#include "extract/regex_matcher.h"
#include "search/site_table.h"
#include "web/fetch_page.h"

namespace search {

CategoryListing::CategoryListing(std::shared_ptr<WorkerSink> sink, app::SiteRoots roots)
    : WorkerThread(std::move(sink)), roots_(std::move(roots)) {}

CategoryListing::~CategoryListing() { StopAndJoin(); }

void CategoryListing::Run() {
    extract::RegexMatcher matcher;
    bool first = true;
    for (const auto& page : CategoryPages()) {
        if (!first && !Pause()) return;
        first = false;

        const auto& site = Sites()[static_cast<std::size_t>(page.site - 1)];
        web::PageRequest request;
        request.url = CategoryPageAddress(page, roots_);
        request.stop = StopToken();
        const Text text = web::FetchPage(request);

        if (!ReportPage(matcher, site, roots_, page.statusText, text)) return;
    }
    Report([](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage();
    });
}

}  // namespace search
