// FetchBytes: its own URL rules, and the exact request it sends to a raw loopback server.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "extract/gbk_literal.h"
#include "support/loopback_server.h"
#include "web/fetch_bytes.h"

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

// These four lines are compared byte for byte with what the server receives, so a changed blank or
// letter here fails the request tests below.
const char* const kAgent = "User-Agent: Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";
const char* const kAccept = "Accept: */*";
const char* const kLanguage = "Accept-Language: zh-cn";
const char* const kType = "Content-Type: application/x-www-form-urlencoded";

TEST(SplitUrlForFetchBytes, HostPortAndPath) {
    struct Case {
        const char* url;
        const char* host;
        int port;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"http://www.Example.com", "www.example.com", 80, "/"},
        {"http://www.example.com/", "www.example.com", 80, "/"},
        {"http://www.example.com/A/B.php?Q=1&r=2", "www.example.com", 80, "/A/B.php?Q=1&r=2"},
        {"https://Example.com/x", "example.com", 443, "/x"},
        {"HTTPS://EXAMPLE.COM:444", "example.com", 444, "/"},
        {"http://example.com:8080/p/Q", "example.com", 8080, "/p/Q"},
        {"https://example.com:8443/", "example.com", 8443, "/"},
        {"example.com/Path", "example.com", 80, "/Path"},
        {"example.com", "example.com", 80, "/"},
        {" http://example.com/p", "example.com", 80, "/p"},  // a stray character in front
        {"http://a.com/a.com/x", "a.com", 80, "/a.com/x"},
        {"http://example.com:/p", "example.com", 0, "/p"},  // no digits: the default port
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const web::UrlParts parts = web::SplitUrlForFetchBytes(c.url);
        EXPECT_EQ(parts.host, c.host);
        EXPECT_EQ(parts.port, c.port);
        EXPECT_EQ(parts.path, c.path);
    }
}

// The whole raw request is compared, which fixes the order of the lines and rules out extra ones.
// The Referer repeats the URL as given, without a final slash, though the target sent is "/".
TEST(FetchBytesRequest, UrlOnlySendsTheFixedBlockAndTheOlderAgent) {
    LoopbackServer server;
    // The length is spelled out because the data holds a zero byte: a string made from the bare
    // literal would stop after 4 of the 6 bytes.
    server.Queue(Reply::Http("200 OK", {}, std::string("\x89PNG\0\1", 6)));
    web::BytesRequest request;
    request.url = "http://" + server.HostPort();
    EXPECT_EQ(web::FetchBytes(request), std::string("\x89PNG\0\1", 6));
    EXPECT_EQ(server.OnlyRequest().raw, "GET / HTTP/1.1\r\nHost: " + server.HostPort() + "\r\n" +
                                            kAgent + "\r\n" + kAccept + "\r\nReferer: http://" +
                                            server.HostPort() + "\r\n" + kLanguage + "\r\n" +
                                            kType + "\r\n\r\n");
}

TEST(FetchBytesRequest, HeaderBlockRulesAndAgent) {
    struct Case {
        const char* name;
        std::optional<Text> headers;
        std::optional<Text> cookies;
        std::vector<std::string> lines;  // after Host; "REFERER" stands for the Referer line
    };
    // The order is agent, caller's lines, defaults the caller did not supply, then Cookie. A
    // default is left out only when the caller's line has the same spelling, so "accept:
    // text/html" is sent together with the default Accept. A caller's User-Agent line moves to the
    // front with its blanks kept and replaces the default one.
    const std::vector<Case> cases = {
        {"caller lines, then the defaults",
         Text("X-A: 1"),
         std::nullopt,
         {kAgent, "X-A: 1", kAccept, "REFERER", kLanguage, kType}},
        {"the caller's Accept and Referer stay alone",
         Text("Accept: text/html\r\nReferer: http://from.invalid/"),
         std::nullopt,
         {kAgent, "Accept: text/html", "Referer: http://from.invalid/", kLanguage, kType}},
        {"names are looked for with exact case",
         Text("accept: text/html"),
         std::nullopt,
         {kAgent, "accept: text/html", kAccept, "REFERER", kLanguage, kType}},
        {"a User-Agent line is the agent and is sent once",
         Text("User-Agent:  Mine/2.0 \r\nX-B: 2"),
         std::nullopt,
         {"User-Agent:  Mine/2.0 ", "X-B: 2", kAccept, "REFERER", kLanguage, kType}},
        {"cookies get their Cookie line last",
         std::nullopt,
         Text("a=1; b=2"),
         {kAgent, kAccept, "REFERER", kLanguage, kType, "Cookie: a=1; b=2"}},
        {"cookie text with its own Cookie: is sent as it is",
         std::nullopt,
         Text("Cookie: a=1"),
         {kAgent, kAccept, "REFERER", kLanguage, kType, "Cookie: a=1"}},
        {"empty cookies give no line",
         std::nullopt,
         Text(""),
         {kAgent, kAccept, "REFERER", kLanguage, kType}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own server, so OnlyRequest sees just that case's request.
        LoopbackServer server;
        web::BytesRequest request;
        request.url = server.Url("/Page?Q=1");
        request.headers = c.headers;
        request.cookies = c.cookies;
        web::FetchBytes(request);
        // Host leads the header lines, ahead even of the agent.
        std::vector<std::string> expected = {"Host: " + server.HostPort()};
        // The server's address is known only once it runs, so the table holds a marker that is
        // replaced here by the full URL.
        for (const std::string& line : c.lines)
            expected.push_back(line == "REFERER" ? "Referer: " + request.url : line);
        const RecordedRequest sent = server.OnlyRequest();
        EXPECT_EQ(sent.target, "/Page?Q=1");
        EXPECT_EQ(sent.headerLines, expected);
    }
}

TEST(FetchBytesRequest, PathKeepsTheProgramsBytesEscaped) {
    LoopbackServer server;
    web::BytesRequest request;
    // The blank and the double-byte characters are escaped byte by byte, while "/", "?" and "="
    // stay as they are, so the address keeps its structure: the blank becomes %20 and the last
    // character's two bytes become %D6%D0. The Referer gets no such escaping.
    request.url = server.Url("/搜索 页?q=中"_gbk);
    web::FetchBytes(request);
    const RecordedRequest sent = server.OnlyRequest();
    EXPECT_EQ(sent.target, "/%CB%D1%CB%F7%20%D2%B3?q=%D6%D0");  // the GBK bytes
    EXPECT_EQ(sent.Header("Referer"), request.url);             // the address as the caller gave it
}

TEST(FetchBytesRequest, MethodAndBody) {
    struct Case {
        std::optional<int> method;  // the command line's number
        std::optional<Text> body;
        Bytes bodyBytes;
        const char* sentMethod;
        const char* sentBody;
        bool contentLength;
    };
    // Number 1 is POST and 2 is HEAD; 3 and no number both end as GET, which drops the body. When
    // bodyBytes is filled it wins over body, so the third case sends the 9 raw bytes and not a=1.
    // Without a body POST still sends a Content-Length line, but HEAD sends none.
    const std::vector<Case> cases = {
        {std::nullopt, Text("ignored"), "", "GET", "", false},
        {1, Text("a=1&b=2"), "", "POST", "a=1&b=2", true},
        {1, Text("a=1"), std::string("raw\0bytes", 9), "POST", "raw\0bytes", true},
        {1, std::nullopt, "", "POST", "", true},
        {2, Text("h=1"), "", "HEAD", "h=1", true},
        {2, std::nullopt, "", "HEAD", "", false},
        {3, Text("x"), "", "GET", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentMethod + std::string(" ") + c.sentBody);
        LoopbackServer server;
        web::BytesRequest request;
        request.url = server.Url("/m");
        if (c.method) request.method = web::MethodFromNumber(*c.method);
        request.body = c.body;
        request.bodyBytes = c.bodyBytes;
        web::FetchBytes(request);
        const RecordedRequest sent = server.OnlyRequest();
        EXPECT_EQ(sent.method, c.sentMethod);
        // strlen would stop at the zero byte and give 3 for the raw case, so its length comes from
        // bodyBytes, which is 9.
        EXPECT_EQ(sent.body, std::string(c.sentBody, c.bodyBytes.empty() ? std::strlen(c.sentBody)
                                                                         : c.bodyBytes.size()));
        EXPECT_EQ(sent.HasHeader("Content-Length"), c.contentLength);
    }
}

TEST(FetchBytesRequest, HeadAnswerEndsWithItsHeaders) {
    // A HEAD answer names the length of the body it does not send, and the server keeps
    // the connection open: the call must not wait for that body.
    for (const std::optional<Text>& body : {std::optional<Text>(), std::optional<Text>("h=1")}) {
        SCOPED_TRACE(body.value_or("no body"));
        LoopbackServer server;
        // Hold leaves the connection open after the headers, so a client that waited for the 10
        // announced bytes would hang.
        server.Queue(Reply{"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nSet-Cookie: h=2\r\n\r\n",
                           Reply::Then::Hold});
        web::BytesRequest request;
        request.url = server.Url("/head");
        request.method = web::Method::Head;
        request.body = body;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(web::FetchBytes(request), "");
        // The time limit tells an answer that ended with its headers from one that ended only by a
        // timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        // The missing body must not cost the cookies: they are still taken from the header block.
        EXPECT_EQ(request.receivedCookies, "h=2");
        EXPECT_EQ(server.OnlyRequest().body, body.value_or(""));
    }
}

// The limit concerns the header block only: the body comes back whole in each case, but past the
// limit neither cookies nor response headers are kept.
TEST(FetchBytesAnswer, CookiesFromHeaderBlocksUpToTheLimit) {
    struct Case {
        const char* name;
        std::size_t padding;
        std::optional<Text> cookies;
        Text received;
        std::optional<Text> cookiesAfter;
    };
    // A padding of 5000 together with the other header lines takes the block over the limit. In
    // the last case the received text is then the caller's own c=3, since there was nothing to
    // merge into it; without caller's cookies it is empty.
    const std::vector<Case> cases = {
        {"small block", 100, std::nullopt, "a=1; b=2", std::nullopt},
        {"small block, merged", 100, Text("b=0; c=3"), "a=1; b=2; c=3", Text("a=1; b=2; c=3")},
        {"block over 5000 bytes", 5000, std::nullopt, "", std::nullopt},
        {"block over 5000 bytes, merged", 5000, Text("c=3"), "c=3", Text("c=3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        const std::string body(3000, 'b');
        server.Queue(Reply::Http(
            "200 OK",
            {"X-Pad: " + std::string(c.padding, 'p'), "set-cookie: a=1; path=/", "Set-Cookie: b=2"},
            body));
        web::BytesRequest request;
        request.url = server.Url("/big");
        request.cookies = c.cookies;
        // A value from an earlier call must not survive, even when the new answer yields no
        // cookies.
        request.receivedCookies = "stale=1";
        EXPECT_EQ(web::FetchBytes(request), body);
        EXPECT_EQ(request.receivedCookies, c.received);
        EXPECT_EQ(request.cookies, c.cookiesAfter);
        // The server sent "set-cookie" in small letters, so finding "Set-Cookie" here shows that
        // the stored block has its spelling unified.
        if (c.padding < 5000) {
            EXPECT_NE(request.responseHeaders.find("\r\nSet-Cookie: a=1; path=/\r\n"),
                      std::string::npos);
        } else {
            EXPECT_EQ(request.responseHeaders, "");
        }
    }
}

TEST(FetchBytesAnswer, RedirectFromHttpToHttpsIsFollowed) {
    LoopbackServer plain;
    LoopbackServer secure;  // closes at once: the TLS handshake fails there
    secure.SetMode(LoopbackServer::Mode::CloseAtOnce);
    // The redirect has a body of its own, and the empty result below shows that "moved" is not
    // handed back as the answer.
    plain.Route("/", Reply::Http("302 Found",
                                 {"Location: https://" + secure.HostPort() + "/secure"}, "moved"));
    web::BytesRequest request;
    request.url = plain.Url("/");
    EXPECT_EQ(web::FetchBytes(request), "");
    // Exactly one connection shows that the redirect reached the second server and that the failed
    // handshake was not tried again.
    EXPECT_EQ(secure.Accepted(), 1u);
}

TEST(FetchBytesAnswer, HttpsUrlSpeaksTls) {
    LoopbackServer server;  // plain HTTP: it records the client's TLS hello and answers nothing
    server.SetMode(LoopbackServer::Mode::Silent);
    std::stop_source stop;
    web::BytesRequest request;
    request.url = "https://" + server.HostPort() + "/";
    request.stop = stop.get_token();
    // The silent server never answers and FetchBytes blocks this thread, so the stop request has
    // to come from another one.
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.request_stop();
    });
    // This check must not end the test early: leaving before the join would destroy a running
    // std::thread, which terminates the process.
    EXPECT_EQ(web::FetchBytes(request), "");
    stopper.join();
    // The server records on its own time, so the request may appear shortly after the client has
    // given up. Stopping here on failure also protects front() from an empty list.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    const std::string hello = server.Requests().front().raw;
    ASSERT_GE(hello.size(), 3u);
    // 0x16 is the record type for a handshake and 0x03 the major version; the minor version byte
    // after them is not compared.
    EXPECT_EQ(hello.substr(0, 2), "\x16\x03");  // a TLS handshake record
}

}  // namespace
