// What the three HTTP routines (FetchPage, FetchBytes, FetchWithRequestObject) share: a
// redirect is followed unless switched off, an untrusted certificate is refused before any
// byte of the request is sent, an unreachable host gives nothing at once. One table over
// the routines; each routine's own way of telling a failure is its row's business.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/loopback_server.h"
#include "web/fetch_bytes.h"
#include "web/fetch_page.h"
#include "web/fetch_request_object.h"

using testsupport::ClosedPort;
using testsupport::LoopbackServer;
using testsupport::Reply;

namespace {

struct Outcome {
    Text body;
    bool failed = false;  // as the routine tells a failure
    std::string status;   // the last answer's status code as the routine tells it ("200")
};

struct Routine {
    const char* name;
    std::function<Outcome(const std::string& url, bool noRedirect)> fetch;
};

const Routine kRoutines[] = {
    {"FetchPage",
     [](const std::string& url, bool noRedirect) {
         web::PageRequest request;
         request.url = url;
         request.noRedirect = noRedirect;
         request.timeoutSeconds = 5;
         Outcome outcome;
         outcome.body = web::FetchPage(request);
         // 711 nothing sent, 712 no answer; the head stays empty.
         outcome.failed = request.statusText.starts_with("71") && request.responseHeaders.empty();
         outcome.status = request.statusText.substr(0, 3);
         return outcome;
     }},
    {"FetchBytes",
     [](const std::string& url, bool noRedirect) {
         web::BytesRequest request;
         request.url = url;
         request.noRedirect = noRedirect;
         request.cookies = "a=1";
         Outcome outcome;
         outcome.body = web::FetchBytes(request);
         // No answer: no head, and the cookies are the old ones merged with nothing new.
         outcome.failed = request.responseHeaders.empty() && request.receivedCookies == "a=1";
         if (!outcome.failed)
             outcome.status = request.responseHeaders.substr(9, 3);  // "HTTP/1.1 200 OK"
         return outcome;
     }},
    {"FetchWithRequestObject",
     [](const std::string& url, bool noRedirect) {
         web::ObjectRequest request;
         request.url = url;
         request.noRedirect = noRedirect;
         request.receivedCookies = "old=1";
         Outcome outcome;
         outcome.body = web::FetchWithRequestObject(request);
         outcome.failed = request.status == 0 && request.responseHeaders.empty() &&
                          request.receivedCookies.empty();
         outcome.status = std::to_string(request.status);
         return outcome;
     }},
};

class FetchRoutines : public testing::TestWithParam<Routine> {};

TEST_P(FetchRoutines, RedirectIsFollowedUnlessSwitchedOff) {
    LoopbackServer server;
    server.Route("/old", Reply::Http("302 Found", {"Location: /new"}, "moved"));
    server.Route("/new", Reply::Http("200 OK", {}, "arrived"));
    const Outcome followed = GetParam().fetch(server.Url("/old"), false);
    EXPECT_EQ(followed.body, "arrived");
    EXPECT_FALSE(followed.failed);
    EXPECT_EQ(followed.status, "200");
    const Outcome stopped = GetParam().fetch(server.Url("/old"), true);
    EXPECT_EQ(stopped.body, "moved");
    EXPECT_FALSE(stopped.failed);
    EXPECT_EQ(stopped.status, "302");
    EXPECT_EQ(server.Requests().size(), 3u);
}

TEST_P(FetchRoutines, UntrustedCertificateIsRefusedBeforeTheRequest) {
    LoopbackServer server(LoopbackServer::Transport::TlsSelfSigned);
    server.Queue(Reply::Http("200 OK", {}, "must not be read"));
    const Outcome outcome = GetParam().fetch(server.Url("/secret"), false);
    EXPECT_EQ(outcome.body, "");
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(server.Accepted(), 1u);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_P(FetchRoutines, UnreachableHostGivesNothingAtOnce) {
    LoopbackServer closing;
    closing.SetMode(LoopbackServer::Mode::CloseAtOnce);
    const std::string closedPort = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    for (const std::string& url : {closedPort, closing.Url("/closed")}) {
        SCOPED_TRACE(url);
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = GetParam().fetch(url, false);
        EXPECT_EQ(outcome.body, "");
        EXPECT_TRUE(outcome.failed);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
}

INSTANTIATE_TEST_SUITE_P(Each, FetchRoutines, testing::ValuesIn(kRoutines),
                         [](const testing::TestParamInfo<Routine>& routine) {
                             return std::string(routine.param.name);
                         });

}  // namespace
