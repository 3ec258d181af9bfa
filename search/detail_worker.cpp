#include "search/detail_worker.h"

#include <cctype>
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

// statusText begins with the HTTP status ("200 OK"); the failure texts begin with 7xx.
bool Answered2xx(const Text& statusText) {
    return statusText.size() >= 3 && statusText[0] == '2' && std::isdigit(static_cast<unsigned char>(statusText[1])) &&
           std::isdigit(static_cast<unsigned char>(statusText[2]));
}

// A plain GET of the picture; empty bytes for an empty address, a failure or an error
// page (an error page is no picture).
Bytes ReadPicture(const Text& address, std::stop_token stop) {
    if (address.empty()) return {};
    web::PageRequest request;
    request.url = address;
    request.timeoutSeconds = app::kPictureReadTimeoutSeconds;
    request.stop = stop;
    web::FetchPage(request);
    return Answered2xx(request.statusText) ? request.bodyBytes : Bytes();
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
        const Bytes picture = ReadPicture(*result.coverAddress, cancel_.get_token());
        if (Cancelled()) return;
        sink_.ShowCover(generation, picture);
    }
    if (Cancelled()) return;
    sink_.DetailLoaded(generation, page, result);
}

}  // namespace search
