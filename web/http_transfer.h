#pragma once
// One HTTP exchange on libcurl, shared by the three fetch routines. The caller decides
// every header line; the client adds only Host, Content-Length and what authentication
// needs. Nothing is kept between calls: no connection reuse, no cookie engine.
// Every exchange is bounded: the body by kBodyLimit, the time by kDeadlineFactor times
// its idle timeout, and a transfer coding the request never offered is refused.
#include <atomic>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

struct Transfer {
    std::string url;
    Method method = Method::Get;
    std::optional<Bytes> body;             // sent as is, with its Content-Length
    std::vector<std::string> headerLines;  // "Name: value", sent in this order (CR and LF dropped)
    std::vector<std::string> proxyHeaderLines;  // for the proxy's CONNECT only
    std::string userAgent;                      // session agent; empty: none
    bool followRedirects = true;
    std::string proxy;  // host:port; empty: direct, proxy variables of the environment ignored
    std::string user, password;            // Basic, used when both are non-empty
    std::string proxyUser, proxyPassword;  // Basic to the proxy, when both are non-empty
    long connectTimeoutMs = 30000;         // name lookup and connect
    long idleTimeoutSeconds = 30;          // no byte moving for this long ends the exchange;
                                           // kDeadlineFactor times this ends it in any case

    std::stop_token stop;  // a stop request aborts the transfer
    const std::function<void()>* keepAlive = nullptr;
};

struct TransferResult {
    enum class Reached {
        Nothing,   // no connection (lookup, connect or TLS failed)
        Sent,      // the request went out, no answer came
        Answered,  // the answer's header block came, the body may be short
        Complete,  // the whole answer came
    };
    Reached reached = Reached::Nothing;
    bool cancelled = false;
    FetchFailure failure = FetchFailure::None;  // why the answer is missing or short
    long status = 0;
    Bytes body;
    // The final response's: status line, lines, blank line, every line end (CR, LF or
    // CRLF as the server wrote it) written as CRLF.
    std::string headerBlock;

    FetchOutcome Outcome() const;
};

TransferResult RunTransfer(const Transfer& transfer);

// The text without its CR and LF bytes: a value taken from a page (a cookie) must not
// end its header line early and start one of its own.
std::string WithoutLineBreaks(std::string text);

// The method of the two older routines, which know GET, POST and HEAD: PUT and an
// omitted method are a GET.
Method OlderRoutineMethod(std::optional<Method> method);

// The URL with blanks, control characters and bytes above 0x7F written as %XX (upper-case
// hex), as browsers send them; everything else, "%" included, stays as it is.
std::string EscapeUnsafeBytes(std::string_view url);

// An http or https address written with other than two slashes after its scheme
// ("http:/host/path", "http:///host/path", "http:host") as browsers read it:
// "http://host/path". Any other text is returned as it is.
std::string StraightenSchemeSlashes(std::string_view url);

}  // namespace web
