#include "search/detail_worker.h"

#include <utility>

#include "app/url_read.h"
#include "web/fetch_page.h"

namespace search {

namespace {

// asSent: the body's bytes as they came (an API answer's JSON), not the page text that a
// charset tag somewhere in it could re-decode.
Text FetchDetailPage(const Text& address, std::stop_token stop, bool asSent) {
    web::PageRequest request;
    request.url = address;
    request.stop = stop;
    const Text page = web::FetchPage(request);
    return asSent ? request.bodyBytes : page;
}

}  // namespace

void DetailWorker::Start(DetailRequest request, DetailReportTo report) {
    worker_.Start([request = std::move(request), report = std::move(report)](std::stop_token stop) {
        Run(stop, request, report);
    });
}

void DetailWorker::Run(std::stop_token stop, const DetailRequest& request,
                       const DetailReportTo& report) {
    Text page;
    if (HasDetailRules(request.site, request.settings)) {
        if (!jobs::Tell(report, stop, [](DetailSink& sink) { sink.ShowLoadingPicture(); })) return;
        page = FetchDetailPage(request.address, stop, IsApiSource(request.site, request.settings));
    }
    const DetailResult result = ReadDetailPage(request.site, page, request.settings);
    if (result.coverAddress) {
        Bytes picture = app::ReadUrlBytes(*result.coverAddress, app::kPictureReadTimeoutSeconds, stop);
        const bool told = jobs::Tell(
            report, stop,
            [picture = std::move(picture)](DetailSink& sink) { sink.ShowCover(picture); });
        if (!told) return;
    }
    jobs::Tell(report, stop, [page, result](DetailSink& sink) { sink.DetailLoaded(page, result); });
}

}  // namespace search
