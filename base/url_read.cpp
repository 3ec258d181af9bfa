/*
 * Runs GETs through web::FetchPage and reduces each result to bytes, bytes with their outcome, or
 * a yes or no. All of them pass through Get, which reports the outcome without judging it. The
 * callers then decide what counts as success.
 */
#include "base/url_read.h"

#include "web/fetch_page.h"

namespace base {
namespace {

web::FetchOutcome Get(const Text& address, int timeoutSeconds,
                      const std::function<void()>& keepAlive, std::stop_token stop, Bytes* body) {
    // No request is made for an empty address, and body stays untouched.
    if (address.empty()) return {};
    web::PageRequest request;
    request.url = address;
    request.timeoutSeconds = timeoutSeconds;
    request.keepAlive = keepAlive;
    request.stop = std::move(stop);
    web::FetchPage(request);
    // The probe passes a null body, as it needs only the outcome.
    if (body) *body = std::move(request.bodyBytes);
    return request.outcome;
}

Bytes ReadPicture(const Text& address, int timeoutSeconds, const std::function<void()>& keepAlive,
                  std::stop_token stop) {
    Bytes body;
    const web::FetchOutcome outcome =
        Get(address, timeoutSeconds, keepAlive, std::move(stop), &body);
    // Get fills body whatever the outcome, so this check keeps failed reads from yielding bytes.
    return outcome.Success() ? body : Bytes();
}

}  // namespace

Bytes ReadUrlBytes(const Text& address, int timeoutSeconds, const std::function<void()>& keepAlive,
                   std::stop_token stop) {
    return ReadPicture(address, timeoutSeconds, keepAlive, std::move(stop));
}

Bytes ReadUrlBytes(const Text& address, int timeoutSeconds, std::stop_token stop) {
    return ReadPicture(address, timeoutSeconds, {}, std::move(stop));
}

UrlRead ReadUrl(const Text& address, int timeoutSeconds, std::stop_token stop) {
    UrlRead read;
    read.outcome = Get(address, timeoutSeconds, {}, std::move(stop), &read.bytes);
    // Only the bytes go; the outcome stays for the caller's message.
    if (!read.outcome.Success()) read.bytes.clear();
    return read;
}

bool ProbeConnection(const Text& probeAddress, int timeoutSeconds,
                     const std::function<void()>& keepAlive, std::stop_token stop) {
    return Get(probeAddress, timeoutSeconds, keepAlive, std::move(stop), nullptr).Answered();
}

}  // namespace base
