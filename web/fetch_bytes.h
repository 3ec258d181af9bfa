#pragma once
// FetchBytes: the second, older HTTP routine. Returns the body as raw bytes; every failure
// gives empty bytes. Its own URL rules, header block and session agent.
#include <optional>
#include <stop_token>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

struct BytesRequest {
    Text url;
    std::optional<Method> method;  // GET, POST or HEAD; PUT and omitted: GET
    std::optional<Text> body;
    std::optional<Text> cookies;  // in/out
    std::optional<Text> headers;
    std::optional<bool> noRedirect;
    Bytes bodyBytes;  // in: sent instead of body when non-empty
    std::optional<Text> proxy;
    std::optional<bool> mergeCookies;

    Text receivedCookies;  // out
    Text responseHeaders;  // out

    std::stop_token stop;  // a stop request aborts the transfer
    FetchOutcome outcome;  // out: numeric status and failure kind
};

Bytes FetchBytes(BytesRequest& request);

// The URL rules: host (port cut off), port (explicit, else 443 for https, else 80), path.
struct UrlParts {
    Text host;
    int port = 80;
    Text path;
};
UrlParts SplitUrlForFetchBytes(const Text& url);

}  // namespace web
