#pragma once
// FetchPage: the main HTTP client routine. One synchronous call sends one request and
// returns the body as a text (decoded when a meta tag names another charset).
// Nothing is kept between calls. Failures give "" and a numbered statusText.
#include <functional>
#include <optional>
#include <stop_token>

#include "extract/subject.h"
#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

struct PageRequest {
    // In
    Text url;
    std::optional<Method> method;  // GET when omitted
    std::optional<Text> body;
    std::optional<Text> cookies;  // in/out: given or not decides the cookie handling
    std::optional<Text> headers;  // extra lines separated by "\r\n"
    std::optional<bool> noRedirect;
    std::optional<Text> user, password;
    std::optional<Text> proxy;
    std::optional<Text> proxyUser, proxyPassword;
    std::optional<int> timeoutSeconds;  // > 0 seconds; else 30
    std::optional<bool> mergeCookies;   // default true

    // Out
    Text receivedCookies;
    Text responseHeaders;
    Text location;
    Text statusText;
    Bytes bodyBytes;

    // Not part of the request: a worker's stop token (a stop aborts the transfer in
    // flight), a callback run between stages (the UI thread keeps painting), and what
    // happened (numeric status, failure kind, a body cut short).
    std::stop_token stop;
    std::function<void()> keepAlive;
    FetchOutcome outcome;  // out
};

Text FetchPage(PageRequest& request);

// A fetched body as FetchPage gives it: decoded when a meta tag within its first bytes
// names another charset; otherwise up to its first zero byte.
Text PageText(const Bytes& body);
// The same page as the matcher searches it. A page in UTF-8 is not taken through a text
// and back: its text and the engine's text are made in one pass.
extract::SubjectPtr PageSubject(const Bytes& body);

// FetchPage for a page that is to be cut: the same request and outputs, the page in the
// form the matcher searches, so that a page in UTF-8 is not converted to a text and back.
extract::SubjectPtr FetchSubject(PageRequest& request);

// Convenience for the common callers: GET with all defaults, or a form POST.
Text FetchPage(const Text& url);

// New cookies replace old ones of the same name and come first; "=deleted" ones go.
// Writes the result into oldCookies as well.
Text MergeCookies(Text& oldCookies, const Text& newCookies);

// The name=value of every Set-Cookie line of a header block, joined by "; ".
Text CookiesFromHeaders(const Text& headerBlock);

}  // namespace web
