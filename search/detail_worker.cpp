#include "search/detail_worker.h"

#include <utility>

#include "app/url_read.h"
#include "search/detail_rules.h"
#include "web/fetch_page.h"

namespace search {

namespace {

Text FetchDetailPage(const Text& address, std::stop_token stop) {
    web::PageRequest request;
    request.url = address;
    request.stop = stop;
    return web::FetchPage(request);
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
    if (DetailRuleFor(request.site)) {
        if (!jobs::Tell(report, stop, [](DetailSink& sink) { sink.ShowLoadingPicture(); })) return;
        page = FetchDetailPage(request.address, stop);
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
