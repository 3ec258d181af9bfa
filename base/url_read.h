#pragma once
// Plain GET reads behind the platform's ReadUrlBytes and ConnectionTest, and the one
// picture reader of the program (covers, adverts, banners).
#include <functional>
#include <stop_token>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace base {

inline constexpr int kPictureReadTimeoutSeconds = 15;
inline constexpr int kProbeTimeoutSeconds = 10;

// The body of a GET answered with a 2xx status and read whole; empty bytes otherwise (an
// error page or a cut-off body is no picture). On the UI thread keepAlive runs while the
// transfer waits; a worker passes its stop token instead, which aborts the read.
Bytes ReadUrlBytes(const Text& address, int timeoutSeconds,
                   const std::function<void()>& keepAlive = {}, std::stop_token stop = {});
Bytes ReadUrlBytes(const Text& address, int timeoutSeconds, std::stop_token stop);

// The same read with what happened beside the bytes, for callers that tell the user why
// nothing came ("连不上", "超时", "HTTP 404").
struct UrlRead {
    Bytes bytes;  // empty unless a 2xx answer came whole
    web::FetchOutcome outcome;
};
UrlRead ReadUrl(const Text& address, int timeoutSeconds, std::stop_token stop);

// True when the probe page answers at all, with any HTTP status: the test asks whether a
// connection can be made, not whether the page is there. A redirect whose next hop cannot
// be reached is no answer. A stop aborts the probe (false), so a worker running it can be
// ended at once.
bool ProbeConnection(const Text& probeAddress, int timeoutSeconds,
                     const std::function<void()>& keepAlive = {}, std::stop_token stop = {});

}  // namespace base
