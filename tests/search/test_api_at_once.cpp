// The collection-API sources asked at once: each source's rows together as it answers,
// records in search order, refusals told, further pages read, the bound on requests in
// flight, and a stop that ends every request.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/api_asking.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "search/source_check.h"
#include "support/loopback_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using testsupport::LoopbackServer;
using testsupport::Reply;

// A list answer of titles "<prefix>1" .. "<prefix>count", ids from firstId.
std::string ListAnswer(const std::string& prefix, int count, int firstId = 1, int pageCount = 1) {
    // Ids count up from firstId while titles restart at 1: ListAnswer("b", 2, 3, 9) gives b1 with
    // id 3 and b2 with id 4, and claims nine pages. A count of 0 gives a valid answer with an
    // empty list. The prefix goes into the JSON unescaped.
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"vod_id":)") + std::to_string(firstId + i) +
                R"(,"vod_name":")" + prefix + std::to_string(i + 1) + R"("})";
    return R"({"code":1,"msg":"ok","page":1,"pagecount":)" + std::to_string(pageCount) +
           R"(,"list":[)" + list + "]}";
}

Reply Json(const std::string& body, milliseconds delay = milliseconds(0)) {
    Reply reply = Reply::Http("200 OK", {"Content-Type: application/json"}, body);
    reply.delay = delay;
    return reply;
}

// Each test routes its answers on the server, starts a search, joins the worker and then reads
// what the sink recorded. Members are destroyed in reverse order, so the worker goes before the
// sink it reports to and the server it asks.
class ApiAtOnceTest : public ::testing::Test {
protected:
    // Source NAME at /NAME/api.php/provide/vod/; its first search page's request target.
    search::ApiSource Source(const std::string& name) {
        return {name, server_.Url("/" + name + "/api.php/provide/vod/")};
    }
    // The first page carries no page parameter; the second ends in "&pg=2". The routes must equal
    // what the search asks for, so the "w" here has to stay the same as the keyword passed in
    // Search.
    static std::string Target(const std::string& name, int page = 1) {
        return "/" + name + "/api.php/provide/vod/?ac=videolist&wd=w" +
               (page > 1 ? "&pg=" + std::to_string(page) : "");
    }

    // Every site off: only the API sources are asked.
    void Search(std::vector<search::ApiSource> sources, int pages = 3, int parallel = 16) {
        // Only starts the search. Callers must join the worker before they rely on rows or
        // records, because answers arrive on other threads.
        search::SourceSettings more;
        more.apiSources = std::move(sources);
        more.apiPages = pages;
        more.apiParallel = parallel;
        worker_ = std::make_unique<search::SearchWorker>();
        worker_->Start({base::SiteRoots{}, std::move(more), "w"}, search::ReportDirectly(sink_));
    }

    // A row's title stands between the first and the second "|" of its event. In "row X|q1|Y" the
    // bars are at 5 and 8, so two characters are taken from position 6, giving "q1".
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& event : sink_->Events())
            if (event.starts_with("row "))
                rows.push_back(
                    event.substr(event.find('|') + 1,
                                 event.find('|', event.find('|') + 1) - event.find('|') - 1));
        return rows;
    }
    // Blank statuses are left out, so indexes count the texts that were shown. The 7 is the length
    // of "status ".
    std::vector<std::string> Statuses() const {
        std::vector<std::string> statuses;
        for (const auto& event : sink_->Events())
            if (event.starts_with("status ") && event != "status ")
                statuses.push_back(event.substr(7));
        return statuses;
    }

    LoopbackServer server_;
    std::shared_ptr<testsites::RecordingSink> sink_ = std::make_shared<testsites::RecordingSink>();
    std::unique_ptr<search::SearchWorker> worker_;
};

// The answers are due after 0 ms (html), 100 ms (quick), 300 ms (refusing) and 700 ms (slow), an
// order unlike that of the list given to Search. This lets the test tell the order of arrival from
// the search order.
TEST_F(ApiAtOnceTest, EachSourceShowsItsRowsTogetherAsItAnswersAndRecordsKeepSearchOrder) {
    server_.Route(Target("slow"), Json(ListAnswer("s", 3), milliseconds(700)));
    server_.Route(Target("quick"), Json(ListAnswer("q", 2), milliseconds(100)));
    server_.Route(Target("refusing"),
                  Json(R"({"code":1002,"msg":"Current API forbids keyword search","list":[]})",
                       milliseconds(300)));
    server_.Route(Target("html"), Reply::Http("200 OK", {"Content-Type: text/html"},
                                              "<html><body>hi</body></html>"));
    const auto start = Clock::now();
    Search({Source("slow"), Source("quick"), Source("refusing"), Source("html")});
    worker_->Join();
    const auto took = Clock::now() - start;

    EXPECT_EQ(Rows(), (std::vector<std::string>{"q1", "q2", "s1", "s2", "s3"}))
        << "as each source answers";
    // The bound is 910 ms. One after another, the delays alone would add up to 700 + 100 + 300 =
    // 1100 ms.
    EXPECT_LT(took, milliseconds(700 * 13 / 10)) << "asked side by side";
    const auto statuses = Statuses();
    ASSERT_GE(statuses.size(), 3u);
    // At most three names are spelled out, in search order, followed by the total number of
    // sources.
    EXPECT_EQ(statuses[1], "slow、quick、refusing等4个来源正在加载中..."_gbk);
    // Looked up anywhere in the list, since the number of texts before it depends on timing. This
    // one belongs to the span after quick has answered and before the refusal at 300 ms.
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "slow、refusing正在加载中..."_gbk),
              statuses.end())
        << "the loading text names what is still loading";
    EXPECT_NE(std::find(statuses.begin(), statuses.end(), "slow正在加载中..."_gbk), statuses.end());

    auto records = sink_->Records();
    ASSERT_EQ(records.size(), 4u);
    // Records are stored as sources finish, so they are sorted by their order number before being
    // compared with the list given to Search.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a.order < b.order; });
    const std::vector<std::pair<std::string, search::Verdict>> expected = {
        {"slow", search::Verdict::Ok},
        {"quick", search::Verdict::Ok},
        {"refusing", search::Verdict::Refused},
        {"html", search::Verdict::Unreadable}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].site, expected[i].first);
        EXPECT_EQ(search::Judge(records[i]), expected[i].second) << records[i].site;
    }
    EXPECT_EQ(records[2].message, "Current API forbids keyword search");
    EXPECT_EQ(search::FailureKind(records[2]), "refused");
    EXPECT_EQ(search::FailureKind(records[3]), "unreadable");
    EXPECT_EQ(search::FailureKind(records[0]), "none");
    EXPECT_EQ(
        search::DescribeRecord(records[2]).find("Current API forbids keyword search") != Text::npos,
        true)
        << "the tooltip shows what the source said";
}

// Counts how the rows come: a source's answer is one batch, never row by row.
class BatchSink final : public search::WorkerSink {
public:
    // The calls with empty bodies do not matter here; the sink only tells single rows from
    // batches.
    void SetSearching(bool) override {}
    void ClearRows() override {}
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow&) override { ++single; }
    void AppendRows(std::vector<search::ResultRow> rows) override {
        batches.push_back(rows.size());
    }
    void SiteDone(const search::SiteRecord&) override {}
    void ShowFinalMessage(const Text&) override {}

    int single = 0;
    std::vector<std::size_t> batches;  // rows of each batch, in the order they came
};

// Starts its own worker because Search always reports to the recording sink. The quick source's
// two rows come first and the slow one's three after 400 ms, hence 2 and then 3.
TEST_F(ApiAtOnceTest, EachSourcesRowsComeAsOneBatch) {
    server_.Route(Target("slow"), Json(ListAnswer("s", 3), milliseconds(400)));
    server_.Route(Target("quick"), Json(ListAnswer("q", 2)));
    server_.Route(Target("none"), Json(ListAnswer("n", 0)));
    auto sink = std::make_shared<BatchSink>();
    search::SourceSettings more;
    more.apiSources = {Source("slow"), Source("quick"), Source("none")};
    search::SearchWorker worker;
    worker.Start({base::SiteRoots{}, std::move(more), "w"}, search::ReportDirectly(sink));
    worker.Join();
    EXPECT_EQ(sink->single, 0);
    EXPECT_EQ(sink->batches, (std::vector<std::size_t>{2, 3}))
        << "an answer without rows sends none";
}

// "many" claims nine pages, but the setting allows three. "broken" fails on page 2 and has a good
// page 3 routed, so asking on after the failure would show up as an extra request. "one" has a
// single page.
TEST_F(ApiAtOnceTest, FurtherPagesAreReadUpToTheSettingAndEndAtAPageThatFails) {
    server_.Route(Target("many"), Json(ListAnswer("a", 2, 1, 9)));
    server_.Route(Target("many", 2), Json(ListAnswer("b", 2, 3, 9)));
    server_.Route(Target("many", 3), Json(ListAnswer("c", 1, 5, 9)));
    server_.Route(Target("broken"), Json(ListAnswer("x", 1, 1, 3)));
    server_.Route(Target("broken", 2), Reply::Http("502 Bad Gateway", {}, "<html>502</html>"));
    server_.Route(Target("broken", 3), Json(ListAnswer("z", 1, 9, 3)));
    server_.Route(Target("one"), Json(ListAnswer("o", 1, 1, 1)));
    Search({Source("many"), Source("broken"), Source("one")});
    worker_->Join();

    std::vector<std::string> targets;
    for (const auto& request : server_.Requests()) targets.push_back(request.target);
    // Sources are asked side by side, so their requests arrive in no fixed order. Sorting both
    // lists removes that and still exposes a request that is missing, surplus or repeated.
    std::sort(targets.begin(), targets.end());
    std::vector<std::string> expected = {Target("many"),   Target("many", 2),   Target("many", 3),
                                         Target("broken"), Target("broken", 2), Target("one")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(targets, expected)
        << "up to ApiPages, no page after one that failed, none when one page is all";

    auto rows = Rows();
    // Gives the row's index, or the number of rows when the title is absent, which is what the
    // check on "x1" relies on.
    const auto at = [&rows](const std::string& title) {
        return std::find(rows.begin(), rows.end(), title) - rows.begin();
    };
    // The expected run is a1, a2, b1, b2, c1, so b1 lies 2 and c1 lies 4 after a1. A row of
    // another source in between would make the distance larger.
    EXPECT_EQ(at("b1") - at("a1"), 2) << "pages appended in order";
    EXPECT_EQ(at("c1") - at("a1"), 4);
    EXPECT_NE(at("x1"), static_cast<long>(rows.size()))
        << "the first page's rows stay when a later page fails";
    for (const auto& record : sink_->Records()) {
        if (record.site == "many") {
            // 2 + 2 + 1 rows: the record counts all pages of the source together, not the last
            // one.
            EXPECT_EQ(record.rows, 5);
        }
        if (record.site == "broken") {
            // A later page that fails does not turn the source's verdict into a failure.
            EXPECT_EQ(search::Judge(record), search::Verdict::Ok);
        }
    }
}

// Four sources take 400 ms each. With two at a time that makes two rounds, at least 800 ms; with
// four at a time it is one round of about 400 ms, well below the 750 ms bound.
TEST_F(ApiAtOnceTest, NoMoreRequestsInFlightThanApiParallel) {
    std::vector<search::ApiSource> sources;
    for (const std::string name : {"a", "b", "c", "d"}) {
        server_.Route(Target(name), Json(ListAnswer(name, 1), milliseconds(400)));
        sources.push_back(Source(name));
    }
    auto start = Clock::now();
    Search(sources, 3, 2);
    worker_->Join();
    EXPECT_GE(Clock::now() - start, milliseconds(800)) << "two at a time: two rounds";
    EXPECT_EQ(Rows().size(), 4u);

    // A fresh sink, or the first run's four rows would be counted again and make eight.
    sink_ = std::make_shared<testsites::RecordingSink>();
    start = Clock::now();
    Search(sources, 3, 4);
    worker_->Join();
    EXPECT_LT(Clock::now() - start, milliseconds(750)) << "four at a time: one round";
    EXPECT_EQ(Rows().size(), 4u);
}

// Five sources fit within the default bound of 16, so all of them can be in flight together when
// the stop comes.
TEST_F(ApiAtOnceTest, StopEndsEveryRequestAtOnce) {
    LoopbackServer silent;
    silent.SetMode(LoopbackServer::Mode::Silent);
    std::vector<search::ApiSource> sources;
    for (const std::string name : {"a", "b", "c", "d", "e"})
        sources.push_back({name, silent.Url("/" + name + "/api.php/provide/vod/")});
    Search(sources);
    // Waits until all five requests have arrived. Stopping earlier would leave some unsent, and
    // the test would not cover the ending of running transfers.
    ASSERT_TRUE(silent.WaitForRequests(5, milliseconds(5000)));
    // Taken before the stop, so the comparison below shows that neither the stop nor the ended
    // requests reported anything more.
    const auto eventsAtStop = sink_->Events();
    const auto stopped = Clock::now();
    worker_->Stop();
    worker_->Join();
    EXPECT_LT(Clock::now() - stopped, milliseconds(300)) << "every transfer in flight was aborted";
    EXPECT_EQ(sink_->Events(), eventsAtStop);
    // A source cut off by a stop leaves no record, so it is not mistaken for one that failed.
    EXPECT_TRUE(sink_->Records().empty());
}

}  // namespace
