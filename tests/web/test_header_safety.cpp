// What page-supplied texts cannot do to a request: a header line ended by a bare CR or
// LF stays one line (its cookie does not carry the next one into a later Cookie header),
// no CR or LF reaches a header the program sends, and an address with one or three
// slashes after its scheme is read as a browser reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loopback_server.h"
#include "web/fetch_bytes.h"
#include "web/fetch_page.h"
#include "web/fetch_request_object.h"

using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;

namespace {

TEST(HeaderLineEnds, EveryLineEndSplitsTheBlock) {
    struct Case {
        const char* name;
        std::string block;  // the answer's header block as the server writes it
    };
    const std::vector<Case> cases = {
        {"bare LF everywhere",
         "HTTP/1.1 302 Found\nLocation: /next\nSet-Cookie: sid=1\nX-Evil: injected\n"
         "Content-Length: 0\n\n"},
        {"a bare CR inside a line",
         "HTTP/1.1 302 Found\r\nLocation: /next\r\nSet-Cookie: sid=1\rX-Evil: injected\r\n"
         "Content-Length: 0\r\n\r\n"},
        {"a bare LF inside CRLF lines",
         "HTTP/1.1 302 Found\r\nLocation: /next\r\nSet-Cookie: sid=1\nX-Evil: injected\r\n"
         "Content-Length: 0\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        server.Route("/login", Reply::Raw(c.block));
        web::PageRequest first;
        first.url = server.Url("/login");
        first.noRedirect = true;
        first.cookies = "keep=2";
        web::FetchPage(first);
        EXPECT_EQ(first.statusText, "302 Found");
        EXPECT_EQ(first.location, "/next");
        EXPECT_EQ(first.receivedCookies, "sid=1; keep=2");
        EXPECT_EQ(
            first.responseHeaders,
            "HTTP/1.1 302 Found\r\nLocation: /next\r\nSet-Cookie: sid=1\r\nX-Evil: injected\r\n"
            "Content-Length: 0\r\n\r\n");

        // The cookies go back with the next request, and nothing else does.
        web::PageRequest second;
        second.url = server.Url("/next");
        second.cookies = first.cookies;
        web::FetchPage(second);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].Header("Cookie"), "sid=1; keep=2");
        EXPECT_FALSE(requests[1].HasHeader("X-Evil"));
    }
}

// What a routine sends for cookies and headers that carry line breaks.
template <typename Request, typename Result>
RecordedRequest SentWithLineBreaks(Result (*fetch)(Request&)) {
    LoopbackServer server;
    Request request;
    request.url = server.Url("/p");
    request.cookies = "a=1\r\nX-Evil: 1";
    request.headers = "X-Note: one\nX-Evil: 2\r\nUser-Agent: agent\rX-Evil: 3";
    fetch(request);
    return server.OnlyRequest();
}

// Texts a caller passes on from a page: no CR or LF of theirs reaches the wire.
TEST(HeaderLineEnds, NoLineBreakReachesASentHeader) {
    const RecordedRequest sent[] = {
        SentWithLineBreaks<web::PageRequest, Text>(web::FetchPage),
        SentWithLineBreaks<web::BytesRequest, Bytes>(web::FetchBytes),
        SentWithLineBreaks<web::ObjectRequest, Bytes>(web::FetchWithRequestObject),
    };
    for (const RecordedRequest& request : sent) {
        EXPECT_FALSE(request.HasHeader("X-Evil")) << request.raw;
        for (const auto& line : request.headerLines) {
            EXPECT_EQ(line.find('\r'), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(OddSchemeSlashes, ReadAsABrowserReadsThem) {
    struct Case {
        const char* prefix;  // before 127.0.0.1:port
        const char* suffix;
        const char* target;
    };
    const std::vector<Case> cases = {
        {"http:/", "/host/path?q=1", "/host/path?q=1"},
        {"http:///", "/host/path", "/host/path"},
        {"HTTP:/", "/a", "/a"},
        {"http:", "/b", "/b"},
        {"http:////", "", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix) + c.suffix);
        LoopbackServer server;
        const Text url = c.prefix + server.HostPort() + c.suffix;
        web::PageRequest page;
        page.url = url;
        web::FetchPage(page);
        web::BytesRequest bytes;
        bytes.url = url;
        web::FetchBytes(bytes);
        web::ObjectRequest object;
        object.url = url;
        web::FetchWithRequestObject(object);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), 3u);
        for (const RecordedRequest& sent : requests) EXPECT_EQ(sent.target, c.target);
    }
}

}  // namespace
