// The three fetch routines against a server that misbehaves on purpose: each call returns
// within its deadline, memory stays bounded, and the outcome says what happened.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "support/gzip.h"
#include "support/loopback_server.h"
#include "support/memory_peak.h"
#include "web/fetch_bytes.h"
#include "web/fetch_page.h"
#include "web/fetch_request_object.h"

using testsupport::LoopbackServer;
using testsupport::MemoryPeak;
using testsupport::Reply;
using web::FetchFailure;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr std::size_t kMiB = std::size_t{1} << 20;
// Expected status texts are built as GBK bytes because FetchPage's texts are GBK. In the table 712
// stands where no final answer was accepted, redirect failures included, 711 where the redirected
// TLS connection fails, and 713 where a body is refused for its size or coding. A body merely cut
// short or timed out keeps "200 OK".
const char* const kNoResponse = "712 服务器未响应!"_gbk;
const char* const kSendFailed = "711 发送请求失败!"_gbk;
const char* const kReadFailed = "713 读取数据失败!"_gbk;

// Adds the blank line that ends the block, so a caller appends body bytes directly to the result.
std::string Head(const std::string& status, const std::vector<std::string>& lines) {
    std::string head = "HTTP/1.1 " + status + "\r\n";
    for (const auto& line : lines) head += line + "\r\n";
    return head + "\r\n";
}

// The defaults describe a call that got no final answer and kept no bytes, so a row names only
// what differs. Designated initializers must follow the member order, so moving a field here means
// reordering the rows.
struct Hostile {
    std::string name;
    Reply reply;
    // Stays 0 when no final answer is accepted. The redirect loop and the refused scheme expect 0
    // too, although a 302 did arrive.
    long status = 0;  // outcome.status
    FetchFailure failure = FetchFailure::None;
    bool incomplete = false;
    const char* statusText = "";
    // An empty string is a real expectation that nothing was kept. Only nullopt turns the
    // comparison off, and then the page text goes unchecked as well.
    std::optional<std::string> body = "";  // the bytes kept; nullopt: not fixed (a reset races)
    std::optional<std::string> page{};     // FetchPage's text when it is not the body
    bool timed = false;  // ends by a timeout: FetchBytes (no timeout argument) skips it
    // Limits growth during the call, not the whole process size. The gzip row keeps this default,
    // so unpacking its 256 MiB into memory would fail it. So does the row announcing 1 GiB, which
    // has to be turned down without buffering much of it.
    std::size_t memoryBound = 32 * kMiB;
    seconds timeBound{3};
};

// The hostile answers, with a second server (self-signed TLS) to redirect to.
std::vector<Hostile> HostileCases(const LoopbackServer& tls) {
    // 256 MiB of zeros packed twice: a few hundred bytes on the wire.
    const std::string bomb = testsupport::GzipBomb();
    // A non-fatal check, since the fatal ASSERT forms return without a value and cannot be used in
    // a function that returns a vector.
    EXPECT_LT(bomb.size(), 4096u);
    const std::string fiveK(5000, 'a');
    // Each interim reply is 25 bytes, the piece size its row passes to Trickled, so one whole
    // reply goes out every 300 ms. All 100 would take about 30 s, far beyond the row's 6 s bound,
    // so only a limit on the whole wait can end the call in time.
    const std::string continues = [] {
        std::string replies;
        for (int k = 0; k < 100; ++k) replies += "HTTP/1.1 100 Continue\r\n\r\n";
        return replies;
    }();
    const std::string filler(64 * 1024, 'x');
    // Kept apart from its body because the row needs its length: the header goes out at once and
    // only the 1000 body bytes are slowed. At 200 ms a byte they would need 200 s, while no single
    // gap reaches the one-second timeout.
    const std::string slowHead = Head("200 OK", {"Content-Length: 1000"});
    std::vector<Hostile> cases = {
        {.name = "reset before the header block",
         .reply = Reply::Raw("", Reply::Then::Reset),
         .failure = FetchFailure::NoAnswer,
         .statusText = kNoResponse},
        {.name = "a 10 MB header block",
         .reply =
             Reply::Raw("HTTP/1.1 200 OK\r\n" + std::string(10 * kMiB, 'X') + ": y\r\n\r\nbody"),
         .failure = FetchFailure::NoAnswer,
         .statusText = kNoResponse,
         .memoryBound = 64 * kMiB},
        {.name = "a longer Content-Length than the body",
         .reply = Reply::Raw(Head("200 OK", {"Content-Length: 100000"}) + fiveK),
         .status = 200,
         .failure = FetchFailure::Receive,
         .incomplete = true,
         .statusText = "200 OK",
         .body = fiveK},
        {.name = "a shorter Content-Length than the body",
         .reply = Reply::Raw(Head("200 OK", {"Content-Length: 5"}) + "hello world"),
         .status = 200,
         .statusText = "200 OK",
         .body = "hello"},
        {.name = "a reset in mid-body",
         .reply =
             Reply::Raw(Head("200 OK", {"Content-Length: 100000"}) + fiveK, Reply::Then::Reset),
         .status = 200,
         .failure = FetchFailure::Receive,
         .incomplete = true,
         .statusText = "200 OK",
         .body = std::nullopt},
        {.name = "a broken chunk size",
         .reply =
             Reply::Raw(Head("200 OK", {"Transfer-Encoding: chunked"}) + "5\r\nhello\r\nZZ\r\n"),
         .status = 200,
         .failure = FetchFailure::Receive,
         .incomplete = true,
         .statusText = "200 OK",
         .body = "hello"},
        {.name = "a redirect loop",
         .reply = Reply::Http("302 Found", {"Location: /h"}),
         .failure = FetchFailure::Redirect,
         .statusText = kNoResponse},
        {.name = "a redirect to a refused scheme",
         .reply = Reply::Http("302 Found", {"Location: file:///etc/passwd"}),
         .failure = FetchFailure::Redirect,
         .statusText = kNoResponse},
        {.name = "a redirect to a self-signed https host",
         .reply = Reply::Http("302 Found", {"Location: " + tls.Url("/x")}),
         .failure = FetchFailure::Connect,
         .statusText = kSendFailed},
        {.name = "invalid GBK",
         .reply = Reply::Http("200 OK", {}, "\x81\x20\xFE\xFF\x80 abc"),
         .status = 200,
         .statusText = "200 OK",
         .body = "\x81\x20\xFE\xFF\x80 abc"},
        {.name = "invalid UTF-8",
         .reply = Reply::Http("200 OK", {}, "<meta charset=utf-8>\xC3\x28\xE4\xB8"),
         .status = 200,
         .statusText = "200 OK",
         .body = "<meta charset=utf-8>\xC3\x28\xE4\xB8",
         .page = "<meta charset=utf-8>?(?"},
        {.name = "an unknown charset name",
         .reply = Reply::Http("200 OK", {}, "<meta charset=x-none-such>中文"_gbk),
         .status = 200,
         .statusText = "200 OK",
         .body = "<meta charset=x-none-such>中文"_gbk},
        // SCSU: one byte a character of a window set to U+1F600, two UTF-16 units each,
        // and four bytes each in the page's text.
        {.name = "a charset that expands",
         .reply = Reply::Http("200 OK", {},
                              "<meta charset=scsu>\x0B\x01\xEC" + std::string(100, '\x80')),
         .status = 200,
         .statusText = "200 OK",
         .body = "<meta charset=scsu>\x0B\x01\xEC" + std::string(100, '\x80'),
         .page = "<meta charset=scsu>" +
                 [] {
                     // U+1F600 lies 62976 places above U+10000. GB18030 splits that as 4 * 12600 +
                     // 9 * 1260 + 123 * 10 + 6, and adding these to 90, 30, 81 and 30 (hex) gives
                     // 94 39 FC 36.
                     std::string emoji;
                     for (int k = 0; k < 100; ++k) emoji += "\x94\x39\xFC\x36";
                     return emoji;
                 }()},
        {.name = "a stacked gzip transfer coding nobody asked for",
         .reply = Reply::Raw(
             Head("200 OK", {"Transfer-Encoding: gzip, gzip", "Connection: close"}) + bomb),
         .status = 200,
         .failure = FetchFailure::BadEncoding,
         .incomplete = true,
         .statusText = kReadFailed,
         .body = ""},
        {.name = "an endless body",
         .reply = Reply::Endless(Head("200 OK", {"Connection: close"}), filler),
         .status = 200,
         .failure = FetchFailure::TooLarge,
         .incomplete = true,
         .statusText = kReadFailed,
         .body = "",
         .memoryBound = 3 * web::kBodyLimit,
         .timeBound = seconds(10)},
        {.name = "an announced length past the limit",
         .reply = Reply::Endless(Head("200 OK", {"Content-Length: 1073741824"}), filler),
         .status = 200,
         .failure = FetchFailure::TooLarge,
         .incomplete = true,
         .statusText = kReadFailed,
         .body = ""},
        {.name = "a body one byte at a time",
         .reply = Reply::Trickled(slowHead + std::string(1000, 'a'), milliseconds(200), 1,
                                  slowHead.size()),
         .status = 200,
         .failure = FetchFailure::Timeout,
         .incomplete = true,
         .statusText = "200 OK",
         .body = std::nullopt,
         .timed = true,
         .timeBound = seconds(6)},
        {.name = "100 Continue again and again",
         .reply = Reply::Trickled(continues, milliseconds(300), 25),
         .failure = FetchFailure::Timeout,
         .statusText = kNoResponse,
         .timed = true,
         .timeBound = seconds(6)},
    };
    return cases;
}

struct Measured {
    Clock::duration took;
    std::size_t memory;
};

template <typename Call>
Measured Measure(Call call) {
    // Created before the call so that growth is counted from here. Braced initializers are
    // evaluated left to right, so the elapsed time is taken before the peak is read and does not
    // include that work.
    const MemoryPeak peak;
    const auto start = Clock::now();
    call();
    return {Clock::now() - start, peak.GrowthBytes()};
}

// The time bound holds everywhere, while the memory bound is skipped in builds where the
// measurement means nothing.
void ExpectBounded(const Hostile& c, const Measured& measured) {
    EXPECT_LT(measured.took, c.timeBound);
    if (MemoryPeak::Meaningful()) {
        EXPECT_LT(measured.memory, c.memoryBound) << measured.memory / kMiB << " MiB";
    }
}

// Failures are compared by name so that a mismatch prints words instead of enum numbers.
void ExpectOutcome(const Hostile& c, const web::FetchOutcome& outcome) {
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(web::FailureName(outcome.failure), web::FailureName(c.failure));
    EXPECT_EQ(outcome.incomplete, c.incomplete);
}

// Googletest builds a new fixture for each test, so routes and recorded requests do not carry over
// from one routine to the next. The TLS server has to live as long as the cases, because one of
// them redirects to its address.
class HostileAnswers : public ::testing::Test {
protected:
    LoopbackServer server;
    LoopbackServer tls{LoopbackServer::Transport::TlsSelfSigned};

    // Runs a routine over every case, each on a route of its own: the call ends within its
    // bounds and its outcome says what happened. `check` looks at the request and result.
    template <typename Request, typename Result>
    void RunEveryCase(
        Result (*fetch)(Request&), bool timed,
        const std::function<void(const Hostile&, const Request&, const Result&)>& check) {
        const auto cases = HostileCases(tls);
        for (std::size_t k = 0; k < cases.size(); ++k) {
            const Hostile& c = cases[k];
            if (c.timed && !timed) continue;
            SCOPED_TRACE(c.name);
            Request request;
            request.url = Serve(c, static_cast<int>(k));
            // Request is a template parameter, so the branch is dropped for a type without this
            // member and the code still compiles. One second keeps the timed rows well inside
            // their 6 s bound.
            if constexpr (requires { request.timeoutSeconds; }) request.timeoutSeconds = 1;
            // Declared outside the measured lambda so that the result outlives it: it is still
            // held when the peak is read, and `check` needs it afterwards.
            Result result;
            ExpectBounded(c, Measure([&] { result = fetch(request); }));
            ExpectOutcome(c, request.outcome);
            check(c, request, result);
        }
    }

private:
    std::string Serve(const Hostile& c, int number) {
        const std::string path = "/h" + std::to_string(number);
        // A copy, because the case is const and the loop's address is rewritten below.
        Reply reply = c.reply;
        // A loop points back at its own route.
        const std::string loop = "Location: /h\r\n";
        // The redirect loop is case 6, so its "/h" becomes "/h6"; left alone, it would lead to a
        // path with no route. The line end in the searched text makes it match that exact header
        // line, and other replies pass through unchanged.
        if (const std::size_t at = reply.bytes.find(loop); at != std::string::npos)
            reply.bytes.replace(at, loop.size(), "Location: " + path + "\r\n");
        server.Route(path, std::move(reply));
        return server.Url(path);
    }
};

TEST_F(HostileAnswers, FetchPageSaysWhatHappened) {
    RunEveryCase<web::PageRequest, Text>(
        web::FetchPage, true,
        [](const Hostile& c, const web::PageRequest& request, const Text& page) {
            EXPECT_EQ(request.statusText, c.statusText);
            if (c.body) {
                // The raw bytes and the converted text are checked separately. Invalid UTF-8 must
                // survive untouched in bodyBytes, while the returned page shows "?" for the broken
                // sequences.
                EXPECT_EQ(request.bodyBytes, *c.body);
                EXPECT_EQ(page, c.page.value_or(*c.body));
            }
        });
}

// Its own timeout is 30 s and its deadline two minutes: the cases that end by a timeout
// are left to the other two routines, which share its transfer.
TEST_F(HostileAnswers, FetchBytesSaysWhatHappened) {
    // The result is compared with the raw body and never with `page`, since this routine returns
    // bytes without converting their charset.
    RunEveryCase<web::BytesRequest, Bytes>(
        web::FetchBytes, false, [](const Hostile& c, const web::BytesRequest&, const Bytes& body) {
            if (c.body) {
                EXPECT_EQ(body, *c.body);
            }
        });
}

TEST_F(HostileAnswers, FetchWithRequestObjectSaysWhatHappened) {
    RunEveryCase<web::ObjectRequest, Bytes>(
        web::FetchWithRequestObject, true,
        [](const Hostile& c, const web::ObjectRequest& request, const Bytes& body) {
            // The request's own status field has to agree with the one in the outcome, including 0
            // when there was no final answer.
            EXPECT_EQ(request.status, c.status);
            if (c.body) {
                EXPECT_EQ(body, *c.body);
            }
        });
}

// A large page costs its body bytes and its text, not a chain of copies.
TEST(LargePages, CostWellUnderThreeTimesTheirSize) {
    struct Case {
        const char* name;
        std::string start;   // the first body bytes
        std::string filler;  // repeated up to the size
    };
    const std::vector<Case> cases = {
        {"a GBK page", "<html>", std::string(64 * 1024, 'x')},
        {"a UTF-8 page", "<meta charset=utf-8>",
         [] {
             // Each round adds 10 bytes, two three-byte characters and a four-byte tag, so the
             // text ends at exactly 61440 bytes. Repeating it therefore never splits a character.
             std::string text;
             while (text.size() < 60 * 1024) text += "\xE4\xB8\xAD\xE6\x96\x87<br>";
             return text;
         }()},
    };
    constexpr std::size_t kPieces = 512;  // 32 MiB of the GBK filler
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The length falls on the end of a filler piece, so the announced body is whole. For the
        // UTF-8 page that is 20 + 512 * 61440 = 31457300 bytes. The server would go on sending,
        // and Content-Length is what ends the page.
        const std::size_t size = c.start.size() + kPieces * c.filler.size();
        LoopbackServer server;
        server.Queue(Reply::Endless(
            Head("200 OK", {"Content-Length: " + std::to_string(size)}) + c.start, c.filler));
        web::PageRequest request;
        request.url = server.Url("/large");
        Text page;
        const Measured measured = Measure([&] { page = web::FetchPage(request); });
        EXPECT_TRUE(request.outcome.Success());
        EXPECT_EQ(request.bodyBytes.size(), size);
        // Conversion shrinks the UTF-8 page: every 10 bytes become 8, as each of the two
        // characters takes two bytes in GBK. Half the size is thus a loose floor that still
        // catches an empty or badly cut text.
        EXPECT_GT(page.size(), size / 2);
        if (MemoryPeak::Meaningful()) {
            // Body and text together take about twice the size for the GBK page, which leaves half
            // a size for buffers and growth; one more full copy would break the bound. Multiplying
            // before dividing keeps the factor at 2.5, where 5 / 2 alone would give 2.
            EXPECT_LT(measured.memory, size * 5 / 2)
                << measured.memory * 100 / size << "% of the page";
        }
    }
}

}  // namespace
