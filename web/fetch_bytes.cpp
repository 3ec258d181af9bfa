#include "web/fetch_bytes.h"

#include <cctype>

#include "extract/text_between.h"
#include "web/cookies.h"
#include "web/header_block.h"
#include "web/http_transfer.h"

namespace web {
namespace {

// Response header blocks longer than this are not read: no cookies come from them.
constexpr std::size_t kHeaderLimit = 5000;
// The older routine had only the platform's defaults; a call must still end.
constexpr long kTimeoutSeconds = 30;

// The leading digits as a number; 0 when there are none (the service's default port).
int LeadingNumber(const Text& text) {
    long value = 0;
    for (const char c : text) {
        // The range test precedes the next digit, so value never passes 655359 and a long run
        // cannot overflow. "80ab" gives 80; "70000" gives 0, and FetchBytes then leaves the port
        // out of the address.
        if (!std::isdigit(static_cast<unsigned char>(c)) || value > 65535) break;
        value = value * 10 + (c - '0');
    }
    return value > 65535 ? 0 : static_cast<int>(value);
}

// The session agent: the value of the caller's User-Agent line, else the older agent.
Text SessionAgent(const Text& headers) {
    if (!extract::Contains(headers, "User-Agent:", true)) return kOlderAgent;
    // The added line break gives an agent on the last header line an end marker.
    const Text agent = extract::Trim(extract::TextBetween(headers + "\r\n", "User-Agent:", "\r\n"));
    if (!agent.empty()) return agent;
    return extract::Trim(headers.substr(headers.find(':') + 1));
}

Text CookieLines(const Text& block, const Text& givenCookies) {
    // FetchBytes splits the result at line breaks, so one left inside the cookies would start a
    // separate header line.
    const Text cookies = WithoutLineBreaks(givenCookies);
    if (cookies.empty()) return block;
    return block + (extract::Contains(cookies, "Cookie:") ? "\r\n" : "\r\nCookie: ") + cookies;
}

}  // namespace

UrlParts SplitUrlForFetchBytes(const Text& url) {
    const Text lower = extract::AsciiLower(url);
    Text marked = lower.ends_with("/") ? lower : lower + "/";
    if (!marked.starts_with("https://") && !extract::Contains(marked, "http://"))
        marked = "http://" + marked;
    const Text hostAndPort =
        extract::TextBetween(marked, marked.starts_with("https://") ? "https://" : "http://", "/");

    UrlParts parts;
    parts.host = hostAndPort.substr(0, hostAndPort.find(':'));
    const std::size_t lastColon = hostAndPort.rfind(':');
    if (lastColon != Text::npos)
        parts.port = LeadingNumber(hostAndPort.substr(lastColon + 1));
    else
        parts.port = lower.starts_with("https") ? 443 : 80;

    parts.path = "/";
    const std::size_t hostAt = extract::Find(url, parts.host, 0, true);
    if (hostAt != Text::npos) {
        const std::size_t slash = extract::Find(url, "/", hostAt);
        if (slash != Text::npos) parts.path = url.substr(slash);
    }
    return parts;
}

Bytes FetchBytes(BytesRequest& request) {
    const Method method = OlderRoutineMethod(request.method);
    const Text url = StraightenSchemeSlashes(request.url);
    const bool secure = extract::AsciiLower(url.substr(0, 8)) == "https://";
    const UrlParts parts = SplitUrlForFetchBytes(url);
    const Text headers = request.headers.value_or("");

    Transfer transfer;
    // The older routine sends the program's own bytes; only the escaping is added.
    transfer.url = Text(secure ? "https://" : "http://") + parts.host +
                   (parts.port > 0 ? ":" + std::to_string(parts.port) : "") +
                   EscapeUnsafeBytes(parts.path);
    transfer.method = method;
    transfer.userAgent = SessionAgent(headers);
    transfer.headerLines = extract::Split(
        CookieLines(FormHeaderBlock(headers, request.url, false), request.cookies.value_or("")),
        "\r\n");
    const Bytes body = request.bodyBytes.empty() ? request.body.value_or("") : request.bodyBytes;
    if (method == Method::Post || (method == Method::Head && !body.empty())) transfer.body = body;
    transfer.followRedirects = !request.noRedirect.value_or(false);
    transfer.proxy = request.proxy.value_or("");
    transfer.connectTimeoutMs = kTimeoutSeconds * 1000;
    transfer.idleTimeoutSeconds = kTimeoutSeconds;
    transfer.stop = request.stop;

    TransferResult answer = RunTransfer(transfer);
    request.outcome = answer.Outcome();
    if (answer.cancelled) return {};
    request.responseHeaders =
        answer.headerBlock.size() > kHeaderLimit ? Text() : NormaliseSetCookie(answer.headerBlock);
    TakeResponseCookies(request.responseHeaders, request.cookies, request.receivedCookies,
                        request.mergeCookies);
    return answer.body;
}

}  // namespace web
