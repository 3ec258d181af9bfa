// lizhou-cli fetch, run as a separate process against a loopback server: UTF-8 arguments
// become GBK requests, the GBK page comes back as UTF-8 (or raw with --raw).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"

using testsupport::CliOutcome;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::Reply;
using testsupport::RunCli;

namespace {

// A u8 literal has type char8_t, which does not convert to char by itself, so the cast rereads the
// same UTF-8 bytes as a plain string. Output that the program prints as UTF-8 is compared through
// this, GBK bytes through _gbk.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The arguments come by value, so putting the subcommand in front changes a copy and leaves a
// caller's table of cases as it was. {"--raw", url} runs as fetch --raw url.
CliOutcome RunFetch(std::vector<std::string> args) {
    args.insert(args.begin(), "fetch");
    return RunCli(args);
}

TEST(CliFetch, PostWithEveryOptionAndUtf8Output) {
    LoopbackServer server;
    // The redirect carries a body of its own, so the output check below can tell this answer from
    // whatever /next would give.
    server.Queue(Reply::Http("302 Found",
                             {"Location: /next", "Set-Cookie: sid=9; path=/", "Set-Cookie: x=1"},
                             "<p>已移动</p>"_gbk));  // GBK, as this file's literals are
    // The doubled backslashes put the four characters \r\n into the argument, not a real line
    // break. The program has to turn them into one, which the two separate header lines checked
    // below prove.
    const CliOutcome outcome = RunFetch({"--method", "1", "--body", Utf8(u8"wd=栗舟"), "--cookies",
                                         "sid=1; keep=2", "--headers", "X-One: 1\\r\\nX-Two: 2",
                                         "--no-redirect", "--timeout", "5", server.Url("/search")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, Utf8(u8"<p>已移动</p>"));
    // Received cookies win over those passed in, and what the server did not name is kept: sid=1;
    // keep=2 merged with sid=9 and x=1 gives sid=9; x=1; keep=2. The path attribute is dropped.
    // With --cookies given, both lines show the merged string.
    EXPECT_EQ(outcome.err,
              "status: 302 Found\nlocation: /next\nreceived-cookies: sid=9; x=1; keep=2\n"
              "cookies: sid=9; x=1; keep=2\n");

    const auto requests = server.Requests();
    // Exactly one request means that --no-redirect held and /next was not asked for.
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& sent = requests.front();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/search");
    EXPECT_EQ(sent.body, "wd=栗舟"_gbk);  // GBK bytes on the wire
    // The size is asserted first because the next two lines index into the vector, which would be
    // undefined on a shorter one.
    ASSERT_GE(sent.headerLines.size(), 3u);
    EXPECT_EQ(sent.headerLines[1], "X-One: 1");
    EXPECT_EQ(sent.headerLines[2], "X-Two: 2");
    // The request carries the cookies as they were passed in, since the merge can happen after the
    // answer has come.
    EXPECT_EQ(sent.Header("Cookie"), "sid=1; keep=2");
}

TEST(CliFetch, OmittedOptionsStayOmitted) {
    LoopbackServer server;
    server.Queue(Reply::Http("200 OK", {"Set-Cookie: a=1"}, "中文"_gbk));
    const CliOutcome outcome = RunFetch({"--raw", server.Url("/plain")});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "中文"_gbk);  // the GBK bytes as they came
    // No --cookies: no merge, no cookies line, no Cookie header.
    EXPECT_EQ(outcome.err, "status: 200 OK\nreceived-cookies: a=1\n");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.front().method, "GET");
    EXPECT_FALSE(requests.front().HasHeader("Cookie"));
}

TEST(CliFetch, FailureAndUsage) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int exitCode;
        std::string errStart;
    };
    // Exit code 1 stands for a request that was made and failed, 2 for a command line that was not
    // accepted. The usage cases name .invalid hosts, which are reserved and do not resolve, so a
    // case wrongly accepted would not reach a real server.
    const std::vector<Case> cases = {
        {"unreachable",
         {"--timeout", "2", "http://127.0.0.1:1/"},
         1,
         Utf8(u8"status: 711 发送请求失败!\n")},
        {"no URL", {"--raw"}, 2, "usage: lizhou-cli fetch"},
        {"two URLs", {"http://a.invalid/", "http://b.invalid/"}, 2, "usage: lizhou-cli fetch"},
        {"unknown option", {"--fast", "http://a.invalid/"}, 2, "usage: lizhou-cli fetch"},
        {"method not a number",
         {"--method", "post", "http://a.invalid/"},
         2,
         "usage: lizhou-cli fetch"},
        {"option without its value", {"http://a.invalid/", "--body"}, 2, "usage: lizhou-cli fetch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliOutcome outcome = RunFetch(c.args);
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        // Just the start is compared, as further text may follow; the whole of stderr is shown
        // when it differs.
        EXPECT_TRUE(outcome.err.starts_with(c.errStart)) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

// A page that came only in part, or no answer at all although a status line passed by,
// is said on stderr and ends with exit code 1; an error page is an answer (exit 0).
TEST(CliFetch, ShortAndMissingAnswersExitNonZero) {
    LoopbackServer server;
    // The header promises 100000 bytes and five arrive, so the length alone tells that the body is
    // short.
    server.Route("/cut", Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nfive!"));
    // One good chunk of five bytes is followed by ZZ, which is no hexadecimal size, so hello is
    // kept and the rest fails.
    server.Route("/chunks", Reply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                       "5\r\nhello\r\nZZ\r\n"));
    // A redirect to itself can end only by the client giving up; the next route leads to a scheme
    // other than HTTP. Both must end as a redirect failure.
    server.Route("/loop", Reply::Http("302 Found", {"Location: /loop"}));
    server.Route("/ftp", Reply::Http("301 Moved Permanently", {"Location: ftp://127.0.0.1/x"}));
    server.Route("/missing", Reply::Http("404 Not Found", {}, "gone"));
    struct Case {
        const char* path;
        int exitCode;
        std::string out;
        std::string err;
    };
    // What arrived before the break is still printed, so a caller must look at the exit code and
    // not at whether there is output. For the two redirects the 3xx status gives way to 712,
    // because no final answer was reached.
    const std::vector<Case> cases = {
        {"/cut", 1, "five!",
         "status: 200 OK\nreceived-cookies: \nfailure: receive\nincomplete: the body was cut "
         "short\n"},
        {"/chunks", 1, "hello",
         "status: 200 OK\nreceived-cookies: \nfailure: receive\nincomplete: the body was cut "
         "short\n"},
        {"/loop", 1, "",
         Utf8(u8"status: 712 服务器未响应!\nreceived-cookies: \nfailure: redirect\n")},
        {"/ftp", 1, "",
         Utf8(u8"status: 712 服务器未响应!\nreceived-cookies: \nfailure: redirect\n")},
        {"/missing", 0, "gone", "status: 404 Not Found\nreceived-cookies: \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const CliOutcome outcome = RunFetch({"--timeout", "2", server.Url(c.path)});
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// A server that keeps a transfer alive with a byte now and then cannot hold the call
// past four times its timeout.
TEST(CliFetch, OverallDeadlineIsFourTimesTheTimeout) {
    LoopbackServer server;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
    // At one byte every 300 ms the 1000 bytes would need about 300 seconds, while each gap stays
    // well below the one-second timeout. A limit on silence alone would therefore not stop this
    // transfer.
    server.Queue(Reply::Trickled(head + std::string(1000, 'a'), std::chrono::milliseconds(300), 1,
                                 head.size()));
    const auto start = std::chrono::steady_clock::now();
    const CliOutcome outcome = RunFetch({"--timeout", "1", server.Url("/slow")});
    const auto took = std::chrono::steady_clock::now() - start;
    // Four times one second is four seconds. The window from 3.5 to 6 leaves room for timer slack
    // and for starting the process, yet still fails if the call ends at the plain timeout.
    EXPECT_GE(took, std::chrono::milliseconds(3500));
    EXPECT_LT(took, std::chrono::milliseconds(6000));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("failure: timeout\nincomplete: the body was cut short\n"),
              std::string::npos)
        << outcome.err;
}

}  // namespace
