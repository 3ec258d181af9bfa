#include "web/fetch_request_object.h"

#include "web/cookies.h"
#include "web/encoding.h"
#include "web/header_block.h"
#include "web/http_transfer.h"

namespace web {
namespace {

constexpr long kDefaultTimeoutSeconds = 15;
// "The client's own timeouts": those of the request object this routine stands in for
// (connect 60 s, send and receive 30 s); a call still never waits without bound.
constexpr long kClientConnectTimeoutSeconds = 60;
constexpr long kClientIdleTimeoutSeconds = 30;
constexpr int kUseClientTimeouts = -1;
constexpr int kBasicProxyAuth = 1;

Text Base64(const Text& bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    Text encoded;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned group = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) group |= static_cast<unsigned char>(bytes[i + 2]);
        encoded += kDigits[(group >> 18) & 63];
        encoded += kDigits[(group >> 12) & 63];
        encoded += i + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
        encoded += i + 2 < bytes.size() ? kDigits[group & 63] : '=';
    }
    return encoded;
}

// "Name: value" from a block line: name before the first colon, value after it, trimmed.
// A line without a name cannot be sent and is skipped.
void AddHeader(std::vector<std::string>& lines, const Text& line) {
    if (line.empty()) return;
    const std::size_t colon = line.find(':');
    const Text name = colon == Text::npos ? Text() : extract::Trim(line.substr(0, colon));
    if (name.empty()) return;
    lines.push_back(name + ": " + extract::Trim(line.substr(colon + 1)));
}

// The header text of the answer without its status line, as the request object gives it.
Text HeadersWithoutStatusLine(const Text& block) {
    const std::size_t lineEnd = block.find("\r\n");
    return lineEnd == Text::npos ? Text() : block.substr(lineEnd + 2);
}

}  // namespace

Bytes FetchWithRequestObject(ObjectRequest& request) {
    Transfer transfer;
    transfer.url = EscapeUnsafeBytes(StraightenSchemeSlashes(TextToUtf8(request.url)));
    transfer.method = OlderRoutineMethod(request.method);

    const int timeout = request.timeoutSeconds.value_or(0);
    if (timeout == kUseClientTimeouts) {
        transfer.connectTimeoutMs = kClientConnectTimeoutSeconds * 1000;
        transfer.idleTimeoutSeconds = kClientIdleTimeoutSeconds;
    } else {
        const long seconds = timeout > 0 ? timeout : kDefaultTimeoutSeconds;
        transfer.connectTimeoutMs = seconds * 1000;
        transfer.idleTimeoutSeconds = seconds;
    }

    transfer.proxy = request.proxy.value_or("");
    const Text proxyUser = request.proxyUser.value_or("");
    if (!transfer.proxy.empty() && !proxyUser.empty() &&
        request.proxyAuthMode.value_or(kBasicProxyAuth) == kBasicProxyAuth) {
        const Text line = "Proxy-Authorization: Basic " +
                          Base64(proxyUser + ":" + request.proxyPassword.value_or(""));
        // Through a tunnel (https) the proxy sees only the CONNECT request.
        if (extract::AsciiLower(request.url.substr(0, 8)) == "https://")
            transfer.proxyHeaderLines.push_back(line);
        else
            transfer.headerLines.push_back(line);
    }
    const Text cookies = request.cookies.value_or("");
    if (!cookies.empty()) transfer.headerLines.push_back("Cookie: " + cookies);
    const Text block = FormHeaderBlock(request.headers.value_or(""), request.url, true);
    for (const Text& line : extract::Split(block, "\r\n")) AddHeader(transfer.headerLines, line);

    const Bytes body = request.bodyBytes.empty() ? request.body.value_or("") : request.bodyBytes;
    if (transfer.method == Method::Post || !body.empty()) transfer.body = body;
    transfer.followRedirects = !request.noRedirect.value_or(false);
    transfer.stop = request.stop;

    TransferResult answer = RunTransfer(transfer);
    request.outcome = answer.Outcome();
    if (answer.cancelled) return {};
    request.status = static_cast<int>(answer.status);
    request.responseHeaders = NormaliseSetCookie(HeadersWithoutStatusLine(answer.headerBlock));
    TakeResponseCookies(request.responseHeaders, request.cookies, request.receivedCookies,
                        request.mergeCookies);
    return answer.body;
}

}  // namespace web
