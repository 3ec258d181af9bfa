#pragma once
// FetchWithRequestObject: the third HTTP routine (used for the captcha picture). Returns
// the body bytes and the cookies the answer sets; a network failure gives empty bytes and
// status 0.
#include <optional>
#include <stop_token>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

struct ObjectRequest {
    Text url;
    std::optional<Method> method;  // GET, POST or HEAD; PUT and omitted: GET
    std::optional<Text> body;
    std::optional<Text> cookies;  // in/out
    std::optional<Text> headers;
    std::optional<bool> noRedirect;
    Bytes bodyBytes;
    std::optional<Text> proxy;
    std::optional<int> timeoutSeconds;  // -1 client defaults; > 0 seconds; else 15
    std::optional<Text> proxyUser, proxyPassword;
    std::optional<int> proxyAuthMode;  // 1 (default): Basic
    std::optional<bool> mergeCookies;

    Text receivedCookies;  // out
    Text responseHeaders;  // out
    int status = 0;        // out

    std::stop_token stop;  // a stop request aborts the transfer
    FetchOutcome outcome;  // out: numeric status and failure kind
};

Bytes FetchWithRequestObject(ObjectRequest& request);

}  // namespace web
