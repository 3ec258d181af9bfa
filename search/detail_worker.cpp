#include "search/detail_worker.h"

#include <utility>

#include "base/url_read.h"
#include "search/api_details.h"
#include "web/fetch_page.h"

namespace search {

namespace {

struct DetailPage {
    Text page;
    web::FetchOutcome outcome;
};

// asSent: the body's bytes as they came (an API answer's JSON or XML), not the page text that a
// charset tag somewhere in it could re-decode.
DetailPage FetchDetailPage(const Text& address, std::stop_token stop, bool asSent) {
    web::PageRequest request;
    request.url = address;
    request.stop = stop;
    const Text page = web::FetchPage(request);
    return {asSent ? request.bodyBytes : page, request.outcome};
}

}  // namespace

void DetailWorker::Start(DetailRequest request, jobs::ReportTo<DetailSink> reportTo) {
    worker_.Start([request = std::move(request), report = std::move(reportTo)](
                      std::stop_token stop) { Run(stop, request, report); });
}

void DetailWorker::Run(std::stop_token stop, const DetailRequest& request,
                       const jobs::ReportTo<DetailSink>& report) {
    DetailPage fetched;
    const bool api = request.origin == RowOrigin::ApiSource;
    if (HasDetailRules(request.site, request.origin)) {
        if (!jobs::Tell(report, stop, [](DetailSink& sink) { sink.ShowLoadingPicture(); })) return;
        fetched = FetchDetailPage(request.address, stop, api);
    }
    const Text& page = fetched.page;
    DetailResult result = ReadDetailPage(request.site, page, request.settings, request.origin);
    // An API row without an answer (or with an error page) is told, not shown as empty.
    if (api) {
        if (auto problem = FetchProblem(fetched.outcome))
            result = ApiDetailProblem(std::move(*problem));
    }
    if (result.coverAddress) {
        Bytes picture =
            base::ReadUrlBytes(*result.coverAddress, base::kPictureReadTimeoutSeconds, stop);
        const bool told = jobs::Tell(
            report, stop,
            [picture = std::move(picture)](DetailSink& sink) { sink.ShowCover(picture); });
        if (!told) return;
    }
    jobs::Tell(report, stop, [page, result](DetailSink& sink) { sink.DetailLoaded(page, result); });
}

}  // namespace search
