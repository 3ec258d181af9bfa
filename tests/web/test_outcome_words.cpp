// A fetch's outcome in the user's words, from real transfers on loopback: a refused
// connection, a silent server, one that closes at once, an error status, a whole answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "extract/gbk_literal.h"
#include "support/loopback_server.h"
#include "web/fetch_page.h"
#include "web/outcome_words.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

TEST(OutcomeWords, TellARefusedConnectionFromASilentServerAndAnErrorStatus) {
    struct Case {
        const char* what;
        std::function<std::string(LoopbackServer&)> address;
        Text words;
    };
    const std::vector<Case> cases = {
        {"refused",
         [](LoopbackServer&) {
             return "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/";
         },
         "连不上"_gbk},
        {"silent",
         [](LoopbackServer& server) {
             server.SetMode(LoopbackServer::Mode::Silent);
             return server.Url("/");
         },
         "超时"_gbk},
        {"closed at once",
         [](LoopbackServer& server) {
             server.SetMode(LoopbackServer::Mode::CloseAtOnce);
             return server.Url("/");
         },
         "服务器没有应答就断开了"_gbk},
        {"not found",
         [](LoopbackServer& server) {
             server.Route("/gone", Reply::Http("404 Not Found", {}, "<html>404</html>"));
             return server.Url("/gone");
         },
         "HTTP 404"},
        {"whole answer",
         [](LoopbackServer& server) {
             server.Route("/", Reply::Http("200 OK", {}, "fine"));
             return server.Url("/");
         },
         ""},
    };
    for (const auto& c : cases) {
        LoopbackServer server;
        web::PageRequest request;
        request.url = c.address(server);
        request.timeoutSeconds = 1;
        web::FetchPage(request);
        EXPECT_EQ(web::OutcomeWords(request.outcome), c.words) << c.what;
    }
    EXPECT_EQ(web::FailureWords(web::FetchFailure::None), "");
    EXPECT_EQ(web::FailureWords(web::FetchFailure::Resolve), "找不到主机"_gbk);
}

}  // namespace
