// FetchWithRequestObject against a raw loopback server: header order, body, status,
// cookies, proxy authorisation and timeouts.
#include <gtest/gtest.h>

#include <thread>

#include "extract/gbk_literal.h"
#include "support/loopback_server.h"
#include "web/fetch_request_object.h"

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

using Clock = std::chrono::steady_clock;

// These four lines and a Referer make up the default block. The tests compare whole lines and
// their order, so a changed character or position in what is sent fails here.
const char* const kAccept = "Accept: */*";
const char* const kLanguage = "Accept-Language: zh-cn";
const char* const kAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
const char* const kType = "Content-Type: application/x-www-form-urlencoded";

// Only the address is set, which fixes the defaults: method GET, the Referer taken from the
// address itself, and Content-Type sent although there is no body. Comparing the raw text also
// catches any additional header, such as a Content-Length. The received cookie is kept as name and
// value, without its path.
TEST(FetchWithRequestObjectRequest, UrlOnlyIsAGetWithTheFiveLines) {
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {"Set-Cookie: captcha=abc; path=/"}, "GIF89a"));
    web::ObjectRequest request;
    request.url = server.Url("/captcha.php?r=1");
    EXPECT_EQ(web::FetchWithRequestObject(request), "GIF89a");
    EXPECT_EQ(server.OnlyRequest().raw,
              "GET /captcha.php?r=1 HTTP/1.1\r\nHost: " + server.HostPort() + "\r\n" + kAccept +
                  "\r\nReferer: " + request.url + "\r\n" + kLanguage + "\r\n" + kAgent + "\r\n" +
                  kType + "\r\n\r\n");
    EXPECT_EQ(request.status, 200);
    EXPECT_EQ(request.receivedCookies, "captcha=abc");
}

TEST(FetchWithRequestObjectRequest, HeaderOrderCookieFirstThenTheBlock) {
    struct Case {
        const char* name;
        std::optional<Text> headers;
        std::optional<Text> cookies;
        std::vector<std::string> lines;  // after Host; "REFERER" stands for the Referer line
    };
    const std::vector<Case> cases = {
        {"cookie line before the block",
         std::nullopt,
         Text("s=1; t=2"),
         {"Cookie: s=1; t=2", kAccept, "REFERER", kLanguage, kAgent, kType}},
        {"caller lines are split into trimmed names and values",
         Text("X-A :  one \r\nUser-Agent: Mine/1.0"),
         std::nullopt,
         {"X-A: one", "User-Agent: Mine/1.0", kAccept, "REFERER", kLanguage, kType}},
        {"a line without a name is skipped, an empty one too",
         Text("no colon here\r\n\r\nX-B: 2"),
         std::nullopt,
         {"X-B: 2", kAccept, "REFERER", kLanguage, kAgent, kType}},
        {"names looked for with exact case",
         Text("user-agent: low"),
         std::nullopt,
         {"user-agent: low", kAccept, "REFERER", kLanguage, kAgent, kType}},
        {"the caller's Accept, Referer and Content-Type stay alone",
         Text("Accept: image/*\r\nReferer: http://from.invalid/\r\nContent-Type: text/plain"),
         Text(""),
         {"Accept: image/*", "Referer: http://from.invalid/", "Content-Type: text/plain", kLanguage,
          kAgent}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        web::ObjectRequest request;
        request.url = server.Url("/o");
        request.headers = c.headers;
        request.cookies = c.cookies;
        web::FetchWithRequestObject(request);
        std::vector<std::string> expected = {"Host: " + server.HostPort()};
        for (const std::string& line : c.lines)
            expected.push_back(line == "REFERER" ? "Referer: " + request.url : line);
        EXPECT_EQ(server.OnlyRequest().headerLines, expected);
    }
}

// The literal holds GBK bytes, but the wire carries UTF-8: 中 is two bytes in GBK and leaves as the
// three escapes %E4%B8%AD. The space becomes %20, while the delimiters /, ? and = stay as they
// are.
TEST(FetchWithRequestObjectRequest, AddressGoesOutAsEscapedUtf8) {
    LoopbackServer server;
    web::ObjectRequest request;
    request.url = server.Url("/验证 码?t=中"_gbk);
    web::FetchWithRequestObject(request);
    EXPECT_EQ(server.OnlyRequest().target, "/%E9%AA%8C%E8%AF%81%20%E7%A0%81?t=%E4%B8%AD");
}

TEST(FetchWithRequestObjectRequest, MethodAndBody) {
    struct Case {
        std::optional<int> method;  // the command line's number
        std::optional<Text> body;
        Bytes bodyBytes;
        const char* sentMethod;
        std::string sentBody;
    };
    // bodyBytes wins over body when it is not empty, as the third row shows. Its explicit length
    // of 6 keeps the zero byte, where a plain literal would end after "by". A body does not turn
    // the request into a POST: number 0 still sends GET with the text, and number 5 falls back to
    // GET.
    const std::vector<Case> cases = {
        {std::nullopt, std::nullopt, "", "GET", ""},
        {1, Text("code=1234&msg=hi"), "", "POST", "code=1234&msg=hi"},
        {1, Text("text"), std::string("by\0tes", 6), "POST", std::string("by\0tes", 6)},
        {0, Text("sent with a GET too"), "", "GET", "sent with a GET too"},
        {5, std::nullopt, "", "GET", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentMethod + (" " + c.sentBody));
        LoopbackServer server;
        web::ObjectRequest request;
        request.url = server.Url("/m");
        // Left alone when the row has no number, so the first row tests the request's own default
        // method.
        if (c.method) request.method = web::MethodFromNumber(*c.method);
        request.body = c.body;
        request.bodyBytes = c.bodyBytes;
        web::FetchWithRequestObject(request);
        const RecordedRequest sent = server.OnlyRequest();
        EXPECT_EQ(sent.method, c.sentMethod);
        EXPECT_EQ(sent.body, c.sentBody);
    }
}

TEST(FetchWithRequestObjectRequest, ProxyAuthorisationHeaderGoesFirst) {
    struct Case {
        const char* name;
        std::optional<Text> proxyUser;
        std::optional<int> mode;
        const char* authorization;  // "" for none
    };
    // dXNlcjpwYXNz is the Base64 form of "user:pass". The password is set for every row, so the
    // last one shows that it sends nothing without a user.
    const std::vector<Case> cases = {
        {"Basic by default", Text("user"), std::nullopt, "Basic dXNlcjpwYXNz"},
        {"Basic asked for", Text("user"), 1, "Basic dXNlcjpwYXNz"},
        {"other modes send nothing", Text("user"), 2, ""},
        {"no user sends nothing", std::nullopt, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loopback server plays the proxy. Names under .invalid never resolve, so the text
        // "via proxy" can only come through it, and the request line carries the whole address
        // instead of just the path.
        LoopbackServer proxy;
        proxy.Queue(Reply::Http("200 OK", {}, "via proxy"));
        web::ObjectRequest request;
        request.url = "http://lizhou.invalid/pic";
        request.proxy = proxy.HostPort();
        request.proxyUser = c.proxyUser;
        request.proxyPassword = "pass";
        request.proxyAuthMode = c.mode;
        request.cookies = "s=1";
        EXPECT_EQ(web::FetchWithRequestObject(request), "via proxy");
        const RecordedRequest sent = proxy.OnlyRequest();
        EXPECT_EQ(sent.target, "http://lizhou.invalid/pic");
        EXPECT_EQ(sent.Header("Proxy-Authorization"), c.authorization);
        // ASSERT rather than EXPECT, because the next check indexes the list. Index 0 is the Host
        // line.
        ASSERT_GE(sent.headerLines.size(), 3u);
        EXPECT_EQ(sent.headerLines[1], *c.authorization
                                           ? "Proxy-Authorization: " + std::string(c.authorization)
                                           : std::string("Cookie: s=1"));
    }
}

TEST(FetchWithRequestObjectAnswer, StatusHeadersAndCookies) {
    LoopbackServer server;
    server.Queue(
        Reply::Http("404 Not Found", {"set-cookie: a=1; path=/", "Set-Cookie: b=2"}, "not here"));
    web::ObjectRequest request;
    request.url = server.Url("/missing");
    request.receivedCookies = "old=1";
    EXPECT_EQ(web::FetchWithRequestObject(request), "not here");
    EXPECT_EQ(request.status, 404);
    // All headers, without the status line.
    EXPECT_EQ(request.responseHeaders,
              "Set-Cookie: a=1; path=/\r\nSet-Cookie: b=2\r\nContent-Length: 8\r\n"
              "Connection: close\r\n\r\n");
    EXPECT_EQ(request.receivedCookies, "a=1; b=2");

    // An answer that sets no cookie leaves nothing of the earlier value.
    server.Queue(Reply::Http("200 OK", {}, "x"));
    EXPECT_EQ(web::FetchWithRequestObject(request), "x");
    EXPECT_EQ(request.receivedCookies, "");
}

// The server's a=9 replaces a=1, and c=3 survives because the answer does not mention it. The
// merged text is also written back to request.cookies, so reusing the request would send the new
// values.
TEST(FetchWithRequestObjectAnswer, GivenCookiesAreMerged) {
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {"Set-Cookie: a=9; path=/"}));
    web::ObjectRequest request;
    request.url = server.Url("/");
    request.cookies = "a=1; c=3";
    web::FetchWithRequestObject(request);
    EXPECT_EQ(request.cookies.value(), "a=9; c=3");
    EXPECT_EQ(request.receivedCookies, "a=9; c=3");
}

TEST(FetchWithRequestObjectFailure, SilentServerEndsWithinTheTimeout) {
    struct Case {
        std::optional<int> timeoutSeconds;
        double atLeast;
        double below;
    };
    // 1 s as asked; zero or a negative value means the 15-second default, -1 the client's
    // own (30 s without an answer): a stop after 2 s shows each is still running.
    const std::vector<Case> cases = {{1, 0.9, 2.5}, {0, 1.9, 3.5}, {-5, 1.9, 3.5}, {-1, 1.9, 3.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeoutSeconds.value_or(-99));
        LoopbackServer server;
        server.SetMode(LoopbackServer::Mode::Silent);
        std::stop_source stop;
        web::ObjectRequest request;
        request.url = server.Url("/silent");
        request.timeoutSeconds = c.timeoutSeconds;
        request.stop = stop.get_token();
        // Its two seconds start before the clock below is read, so a stopped call can measure
        // slightly under 2 s; hence the lower bound of 1.9. In the first row the call's own 1 s
        // timeout ends it before the stop comes.
        std::thread stopper([&] {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            stop.request_stop();
        });
        const auto start = Clock::now();
        EXPECT_EQ(web::FetchWithRequestObject(request), "");
        // Read before the join, which in the 1 s row still waits about another second for the
        // stopper. No ASSERT may stand between the thread's start and its join: leaving the scope
        // with a joinable thread calls std::terminate.
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        stopper.join();
        EXPECT_GE(elapsed, c.atLeast);
        EXPECT_LT(elapsed, c.below);
        EXPECT_EQ(request.status, 0);
    }
}

}  // namespace
