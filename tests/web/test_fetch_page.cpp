// FetchPage against a raw loopback server: the exact request it sends, and what it makes
// of the answer (status, cookies, location, body, charset), its timeouts and stop flag.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "extract/gbk_literal.h"
#include "support/loopback_server.h"
#include "web/fetch_page.h"

using testsupport::ClosedPort;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

using Clock = std::chrono::steady_clock;

// The six constants are whole header lines without their line ends, so they can be compared with
// entries of headerLines as they stand. The tests below also rely on their order: agent, accept,
// encoding, language, type, cache.
const char* const kDefaultAgent =
    "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)";
const char* const kDefaultAccept = "Accept: text/html, application/xhtml+xml, */*";
const char* const kDefaultEncoding = "Accept-Encoding: gbk, GB2312";
const char* const kDefaultLanguage = "Accept-Language: zh-cn";
const char* const kDefaultType = "Content-Type: application/x-www-form-urlencoded";
const char* const kDefaultCache = "Cache-Control: no-cache";

// The port differs from server to server, so the Host line has to be built from the running one
// instead of being a constant like the others.
std::string HostLine(const LoopbackServer& server) { return "Host: " + server.HostPort(); }

// Uses the steady clock, so a change of the system time during a test cannot distort the measured
// span.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

TEST(FetchPageRequest, PlainGetSendsExactlyTheSixDefaultLinesInOrder) {
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {}, "hello"));
    web::PageRequest request;
    request.url = server.Url("/list/page.html?q=1&r=%D6%D0");
    EXPECT_EQ(web::FetchPage(request), "hello");

    const RecordedRequest sent = server.OnlyRequest();
    EXPECT_EQ(sent.raw, "GET /list/page.html?q=1&r=%D6%D0 HTTP/1.1\r\n" + HostLine(server) +
                            "\r\n" + kDefaultAgent + "\r\n" + kDefaultAccept + "\r\n" +
                            kDefaultEncoding + "\r\n" + kDefaultLanguage + "\r\n" + kDefaultType +
                            "\r\n" + kDefaultCache + "\r\n\r\n");
    EXPECT_EQ(request.statusText, "200 OK");
}

TEST(FetchPageRequest, HeaderBlockFollowsTheCaseRulesAndTheCookieLine) {
    struct Case {
        const char* name;
        std::optional<Text> headers;
        std::optional<Text> cookies;
        std::vector<std::string> lines;  // after Host
    };
    const std::vector<Case> cases = {
        {"caller lines first, then the defaults",
         Text("X-One: 1\r\nX-Two: 2"),
         std::nullopt,
         {"X-One: 1", "X-Two: 2", kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage,
          kDefaultType, kDefaultCache}},
        {"a lower-case user-agent keeps its place and gets no default",
         Text("user-agent: Mine/1.0"),
         std::nullopt,
         {"user-agent: Mine/1.0", kDefaultAccept, kDefaultEncoding, kDefaultLanguage, kDefaultType,
          kDefaultCache}},
        {"a lower-case content-type still gets the default one",
         Text("content-type: text/plain"),
         std::nullopt,
         {"content-type: text/plain", kDefaultAgent, kDefaultAccept, kDefaultEncoding,
          kDefaultLanguage, kDefaultType, kDefaultCache}},
        {"the exact Content-Type spelling replaces the default",
         Text("Content-Type: text/plain"),
         std::nullopt,
         {"Content-Type: text/plain", kDefaultAgent, kDefaultAccept, kDefaultEncoding,
          kDefaultLanguage, kDefaultCache}},
        {"Accept without its blank is not recognised",
         Text("Accept:text/plain"),
         std::nullopt,
         {"Accept:text/plain", kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage,
          kDefaultType, kDefaultCache}},
        {"ACCEPT-LANGUAGE in capitals counts",
         Text("ACCEPT-LANGUAGE: en"),
         std::nullopt,
         {"ACCEPT-LANGUAGE: en", kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultType,
          kDefaultCache}},
        {"cookies go last",
         std::nullopt,
         Text("a=1; b=2"),
         {kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage, kDefaultType,
          kDefaultCache, "Cookie: a=1; b=2"}},
        {"empty cookies give no Cookie line",
         std::nullopt,
         Text(""),
         {kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage, kDefaultType,
          kDefaultCache}},
        {"the caller's own cookie line wins",
         Text("cookie: mine=1"),
         Text("a=1"),
         {"cookie: mine=1", kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage,
          kDefaultType, kDefaultCache}},
        {"a header with an empty value is sent empty",
         Text("X-Empty:"),
         std::nullopt,
         {"X-Empty:", kDefaultAgent, kDefaultAccept, kDefaultEncoding, kDefaultLanguage,
          kDefaultType, kDefaultCache}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        web::PageRequest request;
        request.url = server.Url("/h");
        request.headers = c.headers;
        request.cookies = c.cookies;
        web::FetchPage(request);
        std::vector<std::string> expected = {HostLine(server)};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(server.OnlyRequest().headerLines, expected);
    }
}

// Numbers 0 to 3 stand for GET, POST, HEAD and PUT; the rows with -1 and 4 show that a number
// outside that range falls back to GET. A body is sent with GET too if one is given, and POST
// without a body still announces a length of 0.
TEST(FetchPageRequest, MethodAndBody) {
    struct Case {
        std::optional<int> method;  // the command line's number
        std::optional<Text> body;
        const char* sentMethod;
        // Counts the bytes as sent, with escapes left alone: "wd=" is 3, the four escapes are 12
        // and "&x=1" is 4, which makes 19.
        const char* contentLength;  // nullptr: no Content-Length line
        const char* sentBody;
    };
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "GET", nullptr, ""},
        {0, std::nullopt, "GET", nullptr, ""},
        {1, Text("wd=%D6%D0%CE%C4&x=1"), "POST", "19", "wd=%D6%D0%CE%C4&x=1"},
        {1, std::nullopt, "POST", "0", ""},
        {3, Text("put-data"), "PUT", "8", "put-data"},
        {0, Text("get-body"), "GET", "8", "get-body"},
        {2, std::nullopt, "HEAD", nullptr, ""},
        {-1, std::nullopt, "GET", nullptr, ""},
        {4, std::nullopt, "GET", nullptr, ""},
    };
    for (const Case& c : cases) {
        // -9 only marks the row without a number in the trace; no row uses it as a method.
        SCOPED_TRACE(std::string(c.sentMethod) + " " + std::to_string(c.method.value_or(-9)));
        LoopbackServer server;
        web::PageRequest request;
        request.url = server.Url("/m");
        // Without a number the method is left untouched, so the first row checks the default of
        // PageRequest itself and not the conversion.
        if (c.method) request.method = web::MethodFromNumber(*c.method);
        request.body = c.body;
        web::FetchPage(request);
        const RecordedRequest sent = server.OnlyRequest();
        EXPECT_EQ(sent.method, c.sentMethod);
        EXPECT_EQ(sent.body, c.sentBody);
        // Presence is checked apart from the value, so that POST with "0" and GET without the line
        // cannot be confused.
        EXPECT_EQ(sent.HasHeader("Content-Length"), c.contentLength != nullptr);
        if (c.contentLength) {
            EXPECT_EQ(sent.Header("Content-Length"), c.contentLength);
        }
        // Only the block's Content-Type line, never a second one from the client.
        EXPECT_EQ(std::count(sent.headerLines.begin(), sent.headerLines.end(), kDefaultType), 1);
        // An Expect line would ask the server for an interim answer before the body is sent; the
        // request must go out without that extra exchange.
        EXPECT_FALSE(sent.HasHeader("Expect"));
    }
}

TEST(FetchPageRequest, RequestPathFromTheUrl) {
    struct Case {
        const char* suffix;  // after http://127.0.0.1:port
        const char* target;
    };
    const std::vector<Case> cases = {
        {"", "/"},
        {"/", "/"},
        {"?only=query", "/"},
        {"/a/b.php?x=1&y=2", "/a/b.php?x=1&y=2"},
        {"/a#fragment", "/a"},
        {"/a b?x=1 2", "/a%20b?x=1%202"},
        {"/already%20escaped", "/already%20escaped"},
        // GBK text in the address goes out as escaped UTF-8.
        {"/搜索?q=中"_gbk, "/%E6%90%9C%E7%B4%A2?q=%E4%B8%AD"},
        {"/?q=😀"_gbk, "/?q=%F0%9F%98%80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        LoopbackServer server;
        web::PageRequest request;
        request.url = "http://" + server.HostPort() + c.suffix;
        web::FetchPage(request);
        EXPECT_EQ(server.OnlyRequest().target, c.target);
    }
}

// The four addresses fail for different reasons: nothing at all, no scheme, a scheme other than
// HTTP, and a scheme without a host. No server is started, as the failure comes from the address
// alone. The caller sees an empty page and has to read statusText for the cause.
TEST(FetchPageRequest, UrlThatCannotBeSplitGives701) {
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/file", "http://"}) {
        SCOPED_TRACE(url);
        web::PageRequest request;
        request.url = url;
        EXPECT_EQ(web::FetchPage(request), "");
        EXPECT_EQ(request.statusText, "701 解析URL地址失败!"_gbk);
    }
}

// A user without a password, or a password without a user, sends no credentials. With both, the
// value is the Base64 form of "user:pass". Each row runs twice, once against the server itself and
// once through a proxy, because the two pairs of credentials are separate fields and travel in
// separate headers.
TEST(FetchPageRequest, ServerAndProxyCredentialsOnlyWhenBothPartsGiven) {
    struct Case {
        const char* user;
        const char* password;
        const char* authorization;  // expected header value, "" for none
    };
    const std::vector<Case> cases = {
        {"user", "pass", "Basic dXNlcjpwYXNz"},
        {"user", "", ""},
        {"", "pass", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + ":" + c.password);
        LoopbackServer server;
        web::PageRequest request;
        request.url = server.Url("/auth");
        request.user = c.user;
        request.password = c.password;
        web::FetchPage(request);
        EXPECT_EQ(server.OnlyRequest().Header("Authorization"), c.authorization);

        // The same loopback server stands in as the proxy: it gets the absolute URL.
        LoopbackServer proxy;
        web::PageRequest proxied;
        // Names under .invalid are reserved and never resolve, so the page can only come back if
        // the request went to the proxy.
        proxied.url = "http://lizhou.invalid/via?proxy=1";
        proxied.proxy = proxy.HostPort();
        proxied.proxyUser = c.user;
        proxied.proxyPassword = c.password;
        proxy.Queue(Reply::Http("200 OK", {}, "from the proxy"));
        EXPECT_EQ(web::FetchPage(proxied), "from the proxy");
        const RecordedRequest sent = proxy.OnlyRequest();
        EXPECT_EQ(sent.target, "http://lizhou.invalid/via?proxy=1");
        EXPECT_EQ(sent.Header("Proxy-Authorization"), c.authorization);
        // Host names the target of the request, not the proxy it is sent to.
        EXPECT_EQ(sent.Header("Host"), "lizhou.invalid");
        // Proxy-Connection is a non-standard line that some HTTP clients add when they talk to a
        // proxy.
        EXPECT_FALSE(sent.HasHeader("Proxy-Connection"));
    }
}

TEST(FetchPageRequest, EmptyProxyIgnoresProxyVariablesOfTheEnvironment) {
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {}, "direct"));
    const char* saved = std::getenv("http_proxy");
    // The value is copied before setenv runs, because changing the variable can invalidate the
    // pointer that getenv returned. After that, the pointer only tells whether the variable was
    // set at all.
    const std::string savedValue = saved ? saved : "";
    ::setenv("http_proxy", "http://127.0.0.1:1", 1);
    web::PageRequest request;
    request.url = server.Url("/direct");
    // The page is kept and checked later, so that the environment, which the whole test process
    // shares, is restored first. Had the variable been followed, the fetch would have gone to port
    // 1 instead of the server and not returned "direct".
    const Text page = web::FetchPage(request);
    if (saved)
        ::setenv("http_proxy", savedValue.c_str(), 1);
    else
        ::unsetenv("http_proxy");
    EXPECT_EQ(page, "direct");
    // A request through a proxy would carry the absolute URL here; the bare path shows that it
    // went straight to the server.
    EXPECT_EQ(server.OnlyRequest().target, "/direct");
}

// A 404 is not a failure of the fetch: the body comes back as the page, and only statusText tells
// the caller about the error.
TEST(FetchPageAnswer, ErrorStatusBodyIsReturnedAsAPage) {
    LoopbackServer server;
    server.Queue(Reply::Http("404 Not Found", {"Content-Type: text/html"}, "<h1>missing</h1>"));
    web::PageRequest request;
    request.url = server.Url("/gone");
    EXPECT_EQ(web::FetchPage(request), "<h1>missing</h1>");
    EXPECT_EQ(request.statusText, "404 Not Found");
    EXPECT_TRUE(request.responseHeaders.starts_with("HTTP/1.1 404 Not Found\r\n"));
    // responseHeaders runs from the status line up to and including the blank line that ends the
    // header block.
    EXPECT_TRUE(request.responseHeaders.ends_with("\r\n\r\n"));
}

TEST(FetchPageAnswer, SetCookieLinesAreNormalisedAndCollected) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        const char* headerText;  // how the lines stand in responseHeaders
        const char* receivedCookies;
    };
    const std::vector<Case> cases = {
        {"two cookies with attributes",
         {"Set-Cookie: a=1; path=/", "Set-Cookie: b=2; path=/; HttpOnly"},
         "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2; path=/; HttpOnly\r\n",
         "a=1; b=2"},
        {"any spelling, with or without attributes",
         {"set-cookie: c=3; expires=Thu, 01 Jan 2037 00:00:00 GMT", "SET-COOKIE: d=4"},
         "Set-Cookie: c=3; expires=Thu, 01 Jan 2037 00:00:00 GMT\r\nSet-Cookie: d=4\r\n",
         "c=3; d=4"},
        {"blanks around the pair are trimmed",
         {"Set-Cookie:    e=5   ; path=/"},
         "Set-Cookie:    e=5   ; path=/\r\n",
         "e=5"},
        {"no cookies", {"X-Other: 1"}, "X-Other: 1\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Queue(Reply::Http("200 OK", c.lines, "body"));
        web::PageRequest request;
        request.url = server.Url("/c");
        web::FetchPage(request);
        EXPECT_EQ(request.receivedCookies, c.receivedCookies);
        EXPECT_EQ(request.responseHeaders, std::string("HTTP/1.1 200 OK\r\n") + c.headerText +
                                               "Content-Length: 4\r\nConnection: close\r\n\r\n");
    }
}

// The request carries a=1 and c=3, and the answer sets a=9 and d=deleted. Merged, a takes the new
// value in its old place, c stays and d is left out because its value is "deleted"; the result is
// stored in both fields. With merging off, cookies keeps what the caller gave and receivedCookies
// lists the answer's pairs, including d=deleted.
TEST(FetchPageAnswer, GivenCookiesAreMergedWithTheNewOnes) {
    struct Case {
        const char* name;
        std::optional<bool> mergeCookies;
        const char* cookiesAfter;
        const char* receivedAfter;
    };
    const std::vector<Case> cases = {
        {"merge by default", std::nullopt, "a=9; c=3", "a=9; c=3"},
        {"merge asked for", true, "a=9; c=3", "a=9; c=3"},
        {"merge off", false, "a=1; c=3", "a=9; d=deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Queue(Reply::Http("200 OK", {"Set-Cookie: a=9; path=/", "Set-Cookie: d=deleted"}));
        web::PageRequest request;
        request.url = server.Url("/merge");
        request.cookies = "a=1; c=3";
        request.mergeCookies = c.mergeCookies;
        web::FetchPage(request);
        EXPECT_EQ(request.cookies.value(), c.cookiesAfter);
        EXPECT_EQ(request.receivedCookies, c.receivedAfter);
        // The merge happens after the answer, so the server still gets the cookies as the caller
        // gave them.
        EXPECT_EQ(server.OnlyRequest().Header("Cookie"), "a=1; c=3");
    }
}

TEST(FetchPageAnswer, RedirectsAreFollowedAndOnlyTheLastAnswerCounts) {
    LoopbackServer server;
    // Routes answer by path, so the same two replies serve both fetches below: the first goes
    // through both, the second stops at /start.
    server.Route("/start", Reply::Http("302 Found", {"Location: /end", "Set-Cookie: hop=1; path=/"},
                                       "moved"));
    server.Route("/end", Reply::Http("200 OK", {"Set-Cookie: last=2"}, "final page"));

    web::PageRequest followed;
    followed.url = server.Url("/start");
    followed.method = web::Method::Post;
    followed.body = "x=1";
    EXPECT_EQ(web::FetchPage(followed), "final page");
    EXPECT_EQ(followed.statusText, "200 OK");
    EXPECT_TRUE(followed.responseHeaders.starts_with("HTTP/1.1 200 OK\r\n"));
    // Nothing of the intermediate answer may remain: not its status, nor its cookie hop=1, nor its
    // Location.
    EXPECT_EQ(followed.responseHeaders.find("302"), std::string::npos);
    EXPECT_EQ(followed.receivedCookies, "last=2");
    EXPECT_EQ(followed.location, "");
    const auto requests = server.Requests();
    // An ASSERT, because the lines after it index the second request and must not run if it was
    // never made.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].target, "/end");
    EXPECT_EQ(requests[1].method, "GET");  // a POST answered with 302 goes on as a GET
    EXPECT_EQ(requests[1].Header("User-Agent"), requests[0].Header("User-Agent"));

    // With noRedirect the 302 is itself the final answer, so its body, cookie and Location are
    // what the caller gets.
    web::PageRequest stopped;
    stopped.url = server.Url("/start");
    stopped.noRedirect = true;
    EXPECT_EQ(web::FetchPage(stopped), "moved");
    EXPECT_EQ(stopped.statusText, "302 Found");
    EXPECT_EQ(stopped.location, "/end");
    EXPECT_EQ(stopped.receivedCookies, "hop=1");
    // Two requests came from the first fetch and a single one from this, so /end was not asked for
    // again.
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST(FetchPageAnswer, LocationHeaderInAnySpelling) {
    LoopbackServer server;
    server.Queue(Reply::Http("301 Moved Permanently", {"LOCATION: http://elsewhere.invalid/x"}));
    web::PageRequest request;
    request.url = server.Url("/");
    // Keeps the fetch from going on to a host name that cannot resolve, which would hide the
    // answer being tested.
    request.noRedirect = true;
    web::FetchPage(request);
    EXPECT_EQ(request.location, "http://elsewhere.invalid/x");
}

TEST(FetchPageAnswer, PageTextEndsAtTheFirstZeroByteButBodyBytesKeepAll) {
    LoopbackServer server;
    // The length is given because a string built from the literal alone would stop at the zero
    // byte: 3 + 1 + 3 makes 7.
    const std::string body("abc\0def", 7);
    server.Queue(Reply::Http("200 OK", {}, body));
    web::PageRequest request;
    request.url = server.Url("/zero");
    EXPECT_EQ(web::FetchPage(request), "abc");
    EXPECT_EQ(request.bodyBytes, body);
}

TEST(FetchPageAnswer, MetaCharsetDecodesTheFirstKilobyteDeclaration) {
    const std::string utf8Chinese = "\xE4\xB8\xAD\xE6\x96\x87";  // 中文 in UTF-8
    const Text gbkChinese = "中文"_gbk;                          // this file's literals are GBK
    const std::string padding(1100, ' ');
    struct Case {
        const char* name;
        std::string body;
        Text page;
    };
    const std::vector<Case> cases = {
        {"utf-8 in a content attribute is decoded",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "</head><body>" +
             utf8Chinese + "</body></html>",
         "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "</head><body>" +
             gbkChinese + "</body></html>"},
        {"a quoted short form is decoded", "<META charset=\"UTF-8\">" + utf8Chinese,
         "<META charset=\"UTF-8\">" + gbkChinese},
        {"a declaration after the first 1024 bytes is ignored",
         "<html>" + padding + "<meta charset=utf-8>" + utf8Chinese,
         "<html>" + padding + "<meta charset=utf-8>" + utf8Chinese},
        // A lead byte before a blank is no GBK character: the decoder would replace it.
        {"gb2312 stays as it is", "<meta charset=gb2312>" + gbkChinese + "\x81 end",
         "<meta charset=gb2312>" + gbkChinese + "\x81 end"},
        {"gbk stays as it is", "<meta charset=gbk>" + gbkChinese + "\x81 end",
         "<meta charset=gbk>" + gbkChinese + "\x81 end"},
        {"JSON in UTF-8 without a tag stays as it is", "{\"t\":\"" + utf8Chinese + "\"}",
         "{\"t\":\"" + utf8Chinese + "\"}"},
        {"a character outside GBK keeps its four-byte code",
         "<meta charset=utf-8>" + utf8Chinese + "\xF0\x9F\x98\x80!",
         "<meta charset=utf-8>" + gbkChinese + "\x94\x39\xFC\x36!"},
        {"ill-formed UTF-8 is replaced", "<meta charset=utf-8>\xE4\xB8" + utf8Chinese,
         "<meta charset=utf-8>?" + gbkChinese},
        {"a UTF-8 page ends at its first zero byte",
         "<meta charset=utf-8>\xE4\xB8\xAD" + std::string(1, '\0') + "\xE6\x96\x87",
         "<meta charset=utf-8>中"_gbk},
    };
    // The page as the matcher searches it is the same page: FetchSubject decodes UTF-8
    // pages in one pass of its own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Queue(Reply::Http("200 OK", {}, c.body));
        server.Queue(Reply::Http("200 OK", {}, c.body));
        web::PageRequest request;
        request.url = server.Url("/charset");
        EXPECT_EQ(web::FetchPage(request), c.page);
        EXPECT_EQ(request.bodyBytes, c.body);
        web::PageRequest subjectRequest;
        subjectRequest.url = server.Url("/charset");
        const auto subject = web::FetchSubject(subjectRequest);
        EXPECT_EQ(subject->Slice(0, subject->utf8().size()), c.page);
        EXPECT_EQ(subject->utf8(), extract::Subject::FromGbk(c.page)->utf8());
        EXPECT_EQ(subjectRequest.bodyBytes, c.body);
    }
}

TEST(FetchPageAnswer, Gb2312InCapitalsGoesThroughTheDecoder) {
    // The decoder replaces a lead byte that has no trail byte; the lower-case names skip
    // the decoder and keep it (above).
    const Text body = "<meta charset=GB2312>中文\x81 end"_gbk;
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {}, body));
    web::PageRequest request;
    request.url = server.Url("/GB2312");
    EXPECT_EQ(web::FetchPage(request), "<meta charset=GB2312>中文? end"_gbk);
    EXPECT_EQ(request.bodyBytes, body);
}

// The lower limit shows that the fetch really waited, the upper one that the timeout ended it with
// some room for a slow machine. The single recorded request shows that a timeout does not lead to
// a second try.
TEST(FetchPageFailure, ServerThatNeverAnswersEndsWithinTheTimeout) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::Silent);
    web::PageRequest request;
    request.url = server.Url("/silent");
    request.timeoutSeconds = 1;
    const auto start = Clock::now();
    EXPECT_EQ(web::FetchPage(request), "");
    const double elapsed = SecondsSince(start);
    EXPECT_GE(elapsed, 0.9);
    EXPECT_LT(elapsed, 2.5);
    EXPECT_EQ(request.statusText, "712 服务器未响应!"_gbk);
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(FetchPageFailure, ServerThatClosesAtOnceGivesNoResponse) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::CloseAtOnce);
    web::PageRequest request;
    request.url = server.Url("/closed");
    request.timeoutSeconds = 2;
    EXPECT_EQ(web::FetchPage(request), "");
    // Either status is accepted, since the closed connection may be noticed while the request is
    // being sent or only while waiting for the answer.
    EXPECT_TRUE(request.statusText == "711 发送请求失败!"_gbk ||
                request.statusText == "712 服务器未响应!"_gbk)
        << request.statusText;
}

TEST(FetchPageFailure, BodyCutShortKeepsWhatCameAndTheStatusLine) {
    struct Case {
        const char* name;
        Reply::Then then;
    };
    const std::vector<Case> cases = {{"connection closed", Reply::Then::Close},
                                     {"server stalls", Reply::Then::Hold}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Queue(
            Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\nSet-Cookie: s=1\r\n\r\n"
                  "only ten b",
                  c.then});
        web::PageRequest request;
        request.url = server.Url("/short");
        request.timeoutSeconds = 1;
        const auto start = Clock::now();
        EXPECT_EQ(web::FetchPage(request), "only ten b");
        EXPECT_LT(SecondsSince(start), 2.5);
        // The read failure is recorded, then the status line of the headers replaces it.
        EXPECT_EQ(request.statusText, "200 OK");
        EXPECT_EQ(request.receivedCookies, "s=1");
    }
}

// The server never answers, so without the stop at 1.5 s the test would have to sit out the whole
// default timeout.
TEST(FetchPageFailure, ZeroTimeoutMeansThirtySecondsNotForever) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::Silent);
    std::stop_source stop;
    web::PageRequest request;
    request.url = server.Url("/slow");
    request.timeoutSeconds = 0;
    request.stop = stop.get_token();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        stop.request_stop();
    });
    const auto start = Clock::now();
    web::FetchPage(request);
    // Joined before the function goes on, because the thread uses the stop source by reference and
    // a std::thread must not be destroyed while joinable.
    stopper.join();
    // Still waiting after 1.5 s (a 1-second default would have ended it): the stop ended it.
    EXPECT_GE(SecondsSince(start), 1.4);
}

TEST(FetchPageStop, StopFlagAbortsAStalledTransferPromptly) {
    struct Case {
        const char* name;
        Reply reply;
        LoopbackServer::Mode mode;
    };
    const std::vector<Case> cases = {
        {"waiting for the answer", Reply{}, LoopbackServer::Mode::Silent},
        {"in the middle of the body",
         Reply{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npart", Reply::Then::Hold},
         LoopbackServer::Mode::Answer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.SetMode(c.mode);
        server.Queue(c.reply);
        std::stop_source stop;
        web::PageRequest request;
        request.url = server.Url("/stop");
        request.stop = stop.get_token();
        Clock::time_point stoppedAt;
        std::thread stopper([&] {
            // Stopping only after the request has arrived, plus 200 ms, puts the fetch firmly into
            // its wait; in the second row this also gives the first four body bytes time to come
            // in.
            server.WaitForRequests(1, std::chrono::seconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Set before request_stop, so that a fetch that has seen the stop can also rely on
            // this time being written.
            stoppedAt = Clock::now();
            stop.request_stop();
        });
        // A stop differs from a body cut short: the bytes already received, "part" in the second
        // row, are thrown away instead of being returned.
        EXPECT_EQ(web::FetchPage(request), "");
        // Taken before the join, so that the end of the helper thread does not count towards the
        // latency.
        const double latency = SecondsSince(stoppedAt);
        stopper.join();
        EXPECT_LT(latency, 0.25) << "abort took " << latency << " s";
        EXPECT_EQ(request.bodyBytes, "");
    }
}

TEST(FetchPageStop, StopFlagAbortsAPendingConnect) {
    // A listener whose backlog is full and that never accepts leaves the next connect pending.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port lets the system choose a free one; getsockname reads it back below for the
    // fillers and the URL.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    std::vector<int> fillers;
    // The fillers take up the places in the listener's queue. They are non-blocking, because a
    // connect that finds the queue full would otherwise hold up the test itself.
    for (int i = 0; i < 3; ++i) {
        fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), sizeof address);
    }

    std::stop_source stop;
    web::PageRequest request;
    // The port is stored in network byte order and has to be turned round before it is printed
    // into the address.
    request.url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
    request.stop = stop.get_token();
    Clock::time_point stoppedAt;
    std::thread stopper([&] {
        // No request ever reaches a server here that could be waited for, so a fixed delay has to
        // do.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stoppedAt = Clock::now();
        stop.request_stop();
    });
    const auto start = Clock::now();
    EXPECT_EQ(web::FetchPage(request), "");
    const double total = SecondsSince(start);
    const double latency = SecondsSince(stoppedAt);
    stopper.join();
    for (const int fd : fillers) ::close(fd);
    ::close(listener);
    EXPECT_GE(total, 0.25);  // it was still connecting when the stop came
    EXPECT_LT(latency, 0.25) << "abort took " << latency << " s";
    // 711 and not 712, because the connection was never made and no request had gone out that
    // could be left unanswered.
    EXPECT_EQ(request.statusText, "711 发送请求失败!"_gbk);
}

// The flag is set before the fetch starts, so no helper thread is needed: FetchPage has to notice
// it by itself and return almost at once.
TEST(FetchPageStop, StopFlagSetBeforehandSendsNothingMuch) {
    LoopbackServer server;
    std::stop_source stop;
    stop.request_stop();
    web::PageRequest request;
    request.url = server.Url("/never");
    request.stop = stop.get_token();
    const auto start = Clock::now();
    EXPECT_EQ(web::FetchPage(request), "");
    EXPECT_LT(SecondsSince(start), 0.2);
}

TEST(FetchPageStop, KeepAliveRunsWhileWaiting) {
    LoopbackServer server;
    // Takes the bytes of an ordinary reply and adds a delay of 500 ms, which gives the fetch a
    // wait long enough to observe the callback.
    server.Queue(Reply{Reply::Http("200 OK", {}, "late").bytes, Reply::Then::Close,
                       std::chrono::milliseconds(500)});
    int calls = 0;
    web::PageRequest request;
    request.url = server.Url("/late");
    request.keepAlive = [&calls] { ++calls; };
    EXPECT_EQ(web::FetchPage(request), "late");
    // 500 ms of waiting: the callback ran many times, not just between the stages.
    EXPECT_GE(calls, 10);
}

TEST(FetchPageConcurrency, SeveralThreadsFetchAtOnce) {
    LoopbackServer server;
    constexpr int kThreads = 6;
    for (int i = 0; i < kThreads; ++i)
        server.Route("/t" + std::to_string(i),
                     Reply{Reply::Http("200 OK", {}, "page " + std::to_string(i)).bytes,
                           Reply::Then::Close, std::chrono::milliseconds(100)});
    std::vector<Text> pages(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&, i] { pages[i] = web::FetchPage(server.Url("/t" + std::to_string(i))); });
    for (auto& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(pages[i], "page " + std::to_string(i));
}
