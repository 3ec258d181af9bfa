#include "web/fetch_page.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "web/cookies.h"
#include "web/encoding.h"
#include "web/http_transfer.h"

namespace web {
namespace {

constexpr int kDefaultTimeoutSeconds = 30;

constexpr const char* kUrlFailed = "701 解析URL地址失败!"_gbk;
constexpr const char* kSendFailed = "711 发送请求失败!"_gbk;
constexpr const char* kNoResponse = "712 服务器未响应!"_gbk;
constexpr const char* kReadFailed = "713 读取数据失败!"_gbk;

// Default request lines, each added when its name is not in the block yet.
struct DefaultLine {
    const char* lookFor;
    bool ignoreCase;
    const char* line;
};
constexpr DefaultLine kDefaultLines[] = {
    {"User-Agent: ", true,
     "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"},
    {"Accept: ", true, "Accept: text/html, application/xhtml+xml, */*\r\n"},
    {"Accept-Encoding: ", true, "Accept-Encoding: gbk, GB2312\r\n"},
    {"Accept-Language: ", true, "Accept-Language: zh-cn\r\n"},
    {"Content-Type:", false, "Content-Type: application/x-www-form-urlencoded\r\n"},
    {"Cache-Control: ", true, "Cache-Control: no-cache\r\n"},
};

constexpr const char* kCharsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";
constexpr std::size_t kCharsetWindow = 1024;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string copy(value);
    curl_free(value);
    return copy;
}

// scheme://host[:port] followed by the request path: the URL's path with its query, or
// "/" alone when the URL has no path (a bare "?query" is then dropped). Empty when the
// URL is not an absolute http or https address.
std::string RequestUrl(const Text& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return {};
    const std::string scheme = UrlPart(parsed.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return {};
    const std::string host = UrlPart(parsed.get(), CURLUPART_HOST);
    if (host.empty()) return {};
    const std::string port = UrlPart(parsed.get(), CURLUPART_PORT);

    const std::size_t separator = url.find("://");
    if (separator == Text::npos) return {};
    const std::size_t authority = separator + 3;
    const std::size_t pathStart = url.find('/', authority);
    const std::size_t extraStart = url.find_first_of("?#", authority);
    Text path = "/";
    if (pathStart != Text::npos && (extraStart == Text::npos || pathStart < extraStart))
        path = url.substr(pathStart, url.find('#', pathStart) - pathStart);
    return scheme + "://" + host + (port.empty() ? "" : ":" + port) + path;
}

Text HeaderBlock(const PageRequest& request) {
    Text block = request.headers.value_or("");
    if (!block.empty()) block += "\r\n";
    for (const DefaultLine& line : kDefaultLines)
        if (!extract::Contains(block, line.lookFor, line.ignoreCase)) block += line.line;
    const Text cookies = request.cookies.value_or("");
    if (!cookies.empty() && !extract::Contains(block, "Cookie: ", true))
        block += "Cookie: " + WithoutLineBreaks(cookies) + "\r\n";
    return block;
}

// "HTTP/1.1 200 OK\r\n..." gives "200 OK": from the tenth character to the line break.
Text StatusFromBlock(const Text& block) {
    constexpr std::size_t kStatusStart = 9;
    const std::size_t lineEnd = block.find("\r\n", kStatusStart);
    if (block.size() <= kStatusStart || lineEnd == Text::npos) return {};
    return block.substr(kStatusStart, lineEnd - kStatusStart);
}

Text LocationFromBlock(const Text& block) {
    Text location;
    for (const Text& line : extract::Split(block, "\r\n"))
        if (extract::AsciiLower(line.substr(0, 10)) == "location: ") location = line.substr(10);
    return location;
}

// The transfer that carries the request to the address (the escaped request URL).
Transfer TransferOf(PageRequest& request, std::string url) {
    Transfer transfer;
    transfer.url = std::move(url);
    transfer.method = request.method.value_or(Method::Get);
    transfer.body = request.body;
    transfer.proxy = request.proxy.value_or("");
    transfer.user = request.user.value_or("");
    transfer.password = request.password.value_or("");
    transfer.proxyUser = request.proxyUser.value_or("");
    transfer.proxyPassword = request.proxyPassword.value_or("");
    const int seconds =
        request.timeoutSeconds.value_or(0) > 0 ? *request.timeoutSeconds : kDefaultTimeoutSeconds;
    transfer.connectTimeoutMs = seconds * 1000L;
    transfer.idleTimeoutSeconds = seconds;
    transfer.followRedirects = !request.noRedirect.value_or(false);
    transfer.headerLines = extract::Split(HeaderBlock(request), "\r\n");
    transfer.stop = request.stop;
    transfer.keepAlive = &request.keepAlive;
    return transfer;
}

// The answer's header block, status line, cookies and redirect target into the request.
void TakeAnswerHead(PageRequest& request, const TransferResult& answer) {
    request.responseHeaders = NormaliseSetCookie(answer.headerBlock);
    request.statusText = StatusFromBlock(request.responseHeaders);
    TakeResponseCookies(request.responseHeaders, request.cookies, request.receivedCookies,
                        request.mergeCookies);
    if (const Text location = LocationFromBlock(request.responseHeaders); !location.empty())
        request.location = location;
}

// Runs the request and fills its outputs; false when there is no page to read (the
// request failed before an answer, was stopped, or its body was not kept).
bool FetchBody(PageRequest& request) {
    const auto keepAlive = [&request] {
        if (request.keepAlive) request.keepAlive();
    };
    // The request line carries the address in UTF-8, escaped where it must be.
    std::string url =
        RequestUrl(EscapeUnsafeBytes(StraightenSchemeSlashes(TextToUtf8(request.url))));
    if (url.empty()) {
        request.statusText = kUrlFailed;
        request.outcome = {0, FetchFailure::BadAddress, false};
        return false;
    }
    const Transfer transfer = TransferOf(request, std::move(url));
    keepAlive();

    TransferResult answer = RunTransfer(transfer);
    keepAlive();
    request.outcome = answer.Outcome();
    switch (answer.reached) {
        case TransferResult::Reached::Nothing:
            request.statusText = kSendFailed;
            return false;
        case TransferResult::Reached::Sent:
            request.statusText = kNoResponse;
            return false;
        case TransferResult::Reached::Answered:
            // Reading stopped halfway: what came is kept, and the status line of the
            // header block below replaces this message. A stopped call gives nothing.
            request.statusText = kReadFailed;
            // A stopped call gives nothing; so does a body past the limit or in a coding
            // nobody asked for (nothing of it was kept): those count as failed reads.
            if (answer.cancelled || answer.failure == FetchFailure::TooLarge ||
                answer.failure == FetchFailure::BadEncoding)
                return false;
            break;
        case TransferResult::Reached::Complete:
            break;
    }
    TakeAnswerHead(request, answer);
    keepAlive();

    request.bodyBytes = std::move(answer.body);
    return true;
}

// The charset a page's meta tag names within its first bytes; empty when it names none
// or the program's own.
Text DeclaredCharset(std::string_view page) {
    extract::RegexMatcher matcher;
    if (!matcher.Create(kCharsetPattern, Text(page.substr(0, kCharsetWindow)))) return {};
    const Text charset = matcher.SubMatch(1, 1);
    return charset == "gbk" || charset == "gb2312" ? Text() : charset;
}

// The body up to its first zero byte: the page as far as a text reaches.
std::string_view UpToZero(const Bytes& body) {
    return std::string_view(body.data(), std::min(body.size(), body.find('\0')));
}

}  // namespace

Text PageText(const Bytes& body) {
    const std::string_view page = UpToZero(body);
    const Text charset = DeclaredCharset(page);
    if (charset.empty()) return Text(page);
    Text decoded = DecodeCharset(body, charset);
    decoded.resize(std::min(decoded.size(), decoded.find('\0')));
    return decoded;
}

extract::SubjectPtr PageSubject(const Bytes& body) {
    const std::string_view page = UpToZero(body);
    if (IsUtf8Label(DeclaredCharset(page)))
        if (auto subject = extract::Subject::FromUtf8(page)) return subject;
    return extract::Subject::FromGbk(PageText(body));
}

Text FetchPage(PageRequest& request) {
    return FetchBody(request) ? PageText(request.bodyBytes) : Text();
}

extract::SubjectPtr FetchSubject(PageRequest& request) {
    return FetchBody(request) ? PageSubject(request.bodyBytes) : extract::Subject::FromGbk({});
}

Text FetchPage(const Text& url) {
    PageRequest request;
    request.url = url;
    return FetchPage(request);
}

}  // namespace web
