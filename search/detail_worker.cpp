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

DetailWorker::DetailWorker(DetailRequest request, DetailSink& sink)
    : request_(std::move(request)), sink_(sink), thread_([this] { Run(); }) {}

DetailWorker::~DetailWorker() {
    Cancel();
    Join();
}

void DetailWorker::Join() {
    if (thread_.joinable()) thread_.join();
}

void DetailWorker::Run() {
    const auto generation = request_.generation;
    Text page;
    if (DetailRuleFor(request_.site)) {
        if (Cancelled()) return;
        sink_.ShowLoadingPicture(generation);
        page = FetchDetailPage(request_.address, cancel_.get_token());
    }
    if (Cancelled()) return;
    const DetailResult result = ReadDetailPage(request_.site, page, request_.settings);
    if (result.coverAddress) {
        const Bytes picture = app::ReadUrlBytes(*result.coverAddress, app::kPictureReadTimeoutSeconds, cancel_.get_token());
        if (Cancelled()) return;
        sink_.ShowCover(generation, picture);
    }
    if (Cancelled()) return;
    sink_.DetailLoaded(generation, page, result);
}

}  // namespace search
