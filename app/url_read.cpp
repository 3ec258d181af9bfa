/*
 * Makes GET requests through web::FetchPage and judges them by status code. Both public functions
 * go through Get and differ in what they accept: a body needs 2xx, while the probe takes any HTTP
 * status below 400.
 */
#include "app/url_read.h"

#include "web/fetch_page.h"

namespace app {
namespace {

// The status code that begins statusText ("200 OK"), or 0 for the 7xx failure messages
// and anything else that is no HTTP answer.
int HttpStatus(const Text& statusText) {
    // Works digit by digit: "200 OK" gives 2, 20, 200. A text that is too short or starts
    // otherwise gives 0.
    if (statusText.size() < 3) return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = statusText[static_cast<size_t>(i)];
        if (c < '0' || c > '9') return 0;
        code = code * 10 + (c - '0');
    }
    return code >= 100 && code < 600 ? code : 0;
}

int Get(const Text& address, int timeoutSeconds, const std::function<void()>& keepAlive,
        std::stop_token stop, Bytes* body) {
    // An empty address sends no request, leaves body untouched and counts as no answer.
    if (address.empty()) return 0;
    web::PageRequest request;
    request.url = address;
    request.timeoutSeconds = timeoutSeconds;
    request.keepAlive = keepAlive;
    request.stop = stop;
    web::FetchPage(request);
    if (body) *body = std::move(request.bodyBytes);
    return HttpStatus(request.statusText);
}

}  // namespace

Bytes ReadUrlBytes(const Text& address, int timeoutSeconds,
                   const std::function<void()>& keepAlive, std::stop_token stop) {
    Bytes body;
    const int status = Get(address, timeoutSeconds, keepAlive, stop, &body);
    return status >= 200 && status < 300 ? body : Bytes();
}

bool ProbeConnection(const Text& probeAddress, int timeoutSeconds,
                     const std::function<void()>& keepAlive, std::stop_token stop) {
    const int status = Get(probeAddress, timeoutSeconds, keepAlive, stop, nullptr);
    // 0 has to be ruled out separately, since no answer would otherwise pass as below 400.
    return status != 0 && status < 400;
}

}  // namespace app
