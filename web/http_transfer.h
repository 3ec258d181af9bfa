#pragma once
// One HTTP exchange on libcurl, shared by the three fetch routines. The caller decides
// every header line; the client adds only Host, Content-Length and what authentication
// needs. Nothing is kept between calls: no connection reuse, no cookie engine.
#include <atomic>
#include <functional>
#include <stop_token>
#include <optional>
#include <string>
#include <vector>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

struct Transfer {
    std::string url;
    std::string method = "GET";  // GET, POST, HEAD, PUT
    std::optional<Bytes> body;   // sent as is, with its Content-Length
    std::vector<std::string> headerLines;       // "Name: value", sent in this order
    std::vector<std::string> proxyHeaderLines;  // for the proxy's CONNECT only
    std::string userAgent;                      // session agent; empty: none
    bool followRedirects = true;
    std::string proxy;  // host:port; empty: direct, proxy variables of the environment ignored
    std::string user, password;            // Basic, used when both are non-empty
    std::string proxyUser, proxyPassword;  // Basic to the proxy, when both are non-empty
    long connectTimeoutMs = 30000;  // name lookup and connect
    long idleTimeoutSeconds = 30;   // no byte moving for this long ends the exchange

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
    std::string headerBlock;  // the final response's: status line, lines, blank line, CRLFs
};

TransferResult RunTransfer(const Transfer& transfer);

// The URL with blanks, control characters and bytes above 0x7F written as %XX (upper-case
// hex), as browsers send them; everything else, "%" included, stays as it is.
std::string EscapeUnsafeBytes(std::string_view url);

}  // namespace web
