/*
 * Runs the search worker against a local HTTP server that plays all sixteen sites, and checks both
 * ends: the requests the server saw and the events the sink recorded. The worker posts to one site
 * after another with a pause between them and reports each page on its own thread, so the tests
 * hook into the sink to change the word or stop the search at an exact point. The stop tests copy
 * the events right after Stop or read the last one after Join, then check that nothing followed.
 * Time limits tell an aborted transfer from one that was waited out.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/recording_sink.h"
#include "search/result_pages.h"
#include "search/search_worker.h"
#include "search/site_server.h"
#include "search/site_table.h"

namespace {

using testsites::Page;
using testsites::RecordingSink;
using testsites::RowA;
using testsites::RowAsp;
using testsites::RowB;
using testsites::SiteServer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Cuts off fractions, so 299.9 ms counts as 299. Lower limits on elapsed times therefore need a
// little slack.
long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start).count();
}

// Site n lives under "/s<n>" of the test server.
base::SiteRoots RootsOn(const SiteServer& server) {
    // Switches all sixteen sites on: site 3, for example, gets "/s3" at index 2. Tests then change
    // single entries.
    base::SiteRoots roots;
    for (int site = 1; site <= base::kSiteCount; ++site)
        roots[site - 1] = server.Root() + "/s" + std::to_string(site);
    return roots;
}

std::string SearchPathOf(int site) {
    return "/s" + std::to_string(site) + search::Sites()[site - 1].searchPath;
}

// A plain C string, so callers wrap "status " in std::string before adding it; two char pointers
// cannot be added.
const char* StatusOf(int site) { return search::Sites()[site - 1].statusText; }

// Result pages on five sites of different kinds; every other site answers 404.
class SearchWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven rows in all: two on site 1 and one each on sites 2, 4, 7, 8 and 15. The final
        // messages below count on this.
        server_.Serve(
            "/s1/index.php",
            Page(RowA("?m=vod-detail-id-1.html", "山海情"_gbk, "国产剧"_gbk, "2026-12-01") +
                 RowA("?m=vod-detail-id-2.html", "山海情2"_gbk, "国产剧"_gbk, "2026-12-02")));
        server_.Serve("/s2/index.php", Page(RowB("/?m=vod-detail-id-3.html", "山海情"_gbk, "HD",
                                                 "国产剧"_gbk, "2026-12-03")));
        // The double slash belongs to site 4's own search path and is kept in the request, so the
        // page has to be served under exactly this path.
        server_.Serve("/s4//index.php", Page(RowA("?m=vod-detail-id-4.html", "山海情"_gbk,
                                                  "剧情片"_gbk, "2026-12-04")));
        server_.Serve("/s7/search.asp",
                      Page(RowAsp("/v/5.html", "山海情"_gbk, "连续剧"_gbk, "2026-12-05", true)));
        // The &nbsp; is there to be removed: the row is expected as 山海情全集, without a gap.
        server_.Serve("/s8/index.php", Page(RowA("/?m=vod-detail-id-6.html", "山海情&nbsp;全集"_gbk,
                                                 "国产剧"_gbk, "2026-12-06")));
        server_.Serve("/s15/search.asp",
                      Page(RowAsp("/v/7.html", "山海情"_gbk, "连续剧"_gbk, "2026-12-07", false)));
    }

    // Starts a search that reports straight to the sink, on the worker's thread.
    void Start(search::SearchWorker& worker, base::SiteRoots roots) {
        // The empty braces leave out API sources, so a search here covers the sixteen sites alone.
        worker.Start({std::move(roots), {}, word_}, search::ReportDirectly(sink_));
    }

    // The worker is a local variable in each test, so it is stopped and joined before the server
    // and the sink go away.
    SiteServer server_;
    std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
    const Text word_ = "山海情"_gbk;
};

TEST_F(SearchWorkerTest, ReportsSitesInOrderAndRowsNumberedOverTheWholeList) {
    const auto root = server_.Root();
    const auto start = Clock::now();
    {
        search::SearchWorker worker;
        Start(worker, RootsOn(server_));
        worker.Join();
        EXPECT_FALSE(worker.Running());
    }
    const auto elapsed = MsSince(start);

    // The worker's first report, made before any request goes out.
    std::vector<std::string> expected = {"caption 停止搜索"_gbk, "clear", "status ",
                                         "status 正在加载资源中..."_gbk};
    const std::vector<std::vector<std::string>> rowsBySite = {
        {"row 1|山海情|花园影视|"_gbk + root + "/s1/?m=vod-detail-id-1.html|国产剧|2026-12-01"_gbk,
         "row 2|山海情2|花园影视|"_gbk + root +
             "/s1/?m=vod-detail-id-2.html|国产剧|2026-12-02"_gbk},
        {"row 3|山海情|极速云|"_gbk + root + "/s2/?m=vod-detail-id-3.html|国产剧|2026-12-03"_gbk},
        {},
        {"row 4|山海情|酷播资源网|"_gbk + root +
         "/s4/?m=vod-detail-id-4.html|剧情片|2026-12-04"_gbk},
        {},
        {},
        {"row 5|山海情|我爱资源网|"_gbk + root + "/s7/v/5.html|连续剧|2026-12-05"_gbk},
        {"row 6|山海情全集|影视资源帝国|"_gbk + root +
         "/s8/?m=vod-detail-id-6.html|国产剧|2026-12-06"_gbk},
        {},
        {},
        {},
        {},
        {},
        {},
        {"row 7|山海情|酷云资源网|"_gbk + root + "/s15/v/7.html|连续剧|2026-12-07"_gbk},
        {},
    };
    // Each site gives an empty status, its own text and then its rows. Sites that answer 404 still
    // show their text, with no rows after it.
    for (int site = 1; site <= search::kSiteCount; ++site) {
        expected.push_back("status ");
        expected.push_back(std::string("status ") + StatusOf(site));
        for (const auto& row : rowsBySite[site - 1]) expected.push_back(row);
    }
    expected.push_back("status ");
    expected.push_back("final 资源已全部加载完毕！总共加载了7个与【山海情】有关的资源。"_gbk);
    expected.push_back("caption 搜全网"_gbk);
    EXPECT_EQ(sink_->Events(), expected);

    // One POST a site, in table order, the word in the site's encoding, 300 ms apart.
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 16u);
    for (int site = 1; site <= search::kSiteCount; ++site) {
        const auto& request = requests[site - 1];
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.target, SearchPathOf(site));
        EXPECT_EQ(request.body, search::SearchBody(search::Sites()[site - 1], "山海情"_gbk));
        if (site > 1) {
            // Slightly under the 300 ms pause, because arrival times are whole milliseconds
            // measured at the server.
            EXPECT_GE(request.arrivalMs - requests[site - 2].arrivalMs, 290) << "site " << site;
        }
    }
    // The same word in two encodings: site 1 gets UTF-8 with three bytes a character, nine in all,
    // and site 7 gets GBK with two bytes a character, six in all.
    EXPECT_EQ(requests[0].body, "wd=%E5%B1%B1%E6%B5%B7%E6%83%85&submit=search");
    EXPECT_EQ(requests[6].body, "searchword=%C9%BD%BA%A3%C7%E9");
    // Sixteen sites have fifteen pauses between them, at least 4500 ms.
    EXPECT_GE(elapsed, 15 * 300);
}

TEST_F(SearchWorkerTest, WordEditedDuringTheSearchCountsForTheFollowingSites) {
    // The user clears the search box while site 3's page is shown.
    search::SearchWorker worker;
    // Runs on the worker's thread, inside the report of site 3's text. Site 3's request has
    // already gone out by then and site 4's has not been built, so the change falls between the
    // two without a race.
    sink_->onEvent = [&worker](const std::string& event) {
        if (event == std::string("status ") + StatusOf(3)) worker.SetWord("");
    };
    Start(worker, RootsOn(server_));
    worker.Join();

    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), 16u);
    for (int site = 1; site <= search::kSiteCount; ++site) {
        const Text word = site <= 3 ? "山海情"_gbk : "";
        EXPECT_EQ(requests[site - 1].body, search::SearchBody(search::Sites()[site - 1], word))
            << "site " << site;
    }
    EXPECT_EQ(requests[6].body, "searchword=");
    const auto events = sink_->Events();
    ASSERT_GE(events.size(), 2u);
    // Sites 4, 7, 8 and 15 answer an empty word with their rows all the same here.
    EXPECT_EQ(events[events.size() - 2], "final 资源已全部加载完毕！总共加载了7个资源。"_gbk);
}

TEST_F(SearchWorkerTest, StopDuringASlowSiteEndsAtOnceAndReportsNothingMore) {
    server_.Delay("/s3/index.php", 10000);
    search::SearchWorker worker;
    Start(worker, RootsOn(server_));
    ASSERT_TRUE(sink_->WaitForEvent(std::string("status ") + StatusOf(2), milliseconds(5000)));
    // Site 3's request is under way once the server has seen it.
    const auto waitStart = Clock::now();
    // Site 2's text comes before the pause, so it does not prove that site 3 has been asked.
    // Without this wait the stop could fall into the pause and test something else.
    while (server_.Requests().size() < 3 && MsSince(waitStart) < 5000)
        std::this_thread::sleep_for(milliseconds(10));
    ASSERT_EQ(server_.Requests().size(), 3u);

    auto start = Clock::now();
    worker.Stop();
    EXPECT_LT(MsSince(start), 300) << "Stop waits for nothing";
    // Stop has returned but the worker may still be winding down. Anything it reports from here on
    // shows up as a difference after the sleep.
    const auto eventsAtStop = sink_->Events();
    worker.Join();
    EXPECT_LT(MsSince(start), 2000) << "the transfer in flight is abandoned, not waited for";
    EXPECT_FALSE(worker.Running());

    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(sink_->Events(), eventsAtStop);
    // Site 3 had not answered, so not even the empty status before its text has been reported.
    EXPECT_EQ(eventsAtStop.back(), "row 3|山海情|极速云|"_gbk + server_.Root() +
                                       "/s2/?m=vod-detail-id-3.html|国产剧|2026-12-03"_gbk);
    EXPECT_EQ(server_.Requests().size(), 3u);
}

TEST_F(SearchWorkerTest, StopDuringThePauseWakesTheWorker) {
    search::SearchWorker worker;
    Start(worker, RootsOn(server_));
    // Row 2 is the last row of site 1, so the worker goes into its 300 ms pause next. The 200 ms
    // limit below is shorter than that pause.
    ASSERT_TRUE(sink_->WaitForEvent("row 2|山海情2|花园影视|"_gbk + server_.Root() +
                                        "/s1/?m=vod-detail-id-2.html|国产剧|2026-12-02"_gbk,
                                    milliseconds(5000)));
    const auto start = Clock::now();
    worker.Stop();
    worker.Join();
    EXPECT_LT(MsSince(start), 200) << "the pause is cut short, not slept out";
    EXPECT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(sink_->Events().back(), "row 2|山海情2|花园影视|"_gbk + server_.Root() +
                                          "/s1/?m=vod-detail-id-2.html|国产剧|2026-12-02"_gbk);
}

TEST_F(SearchWorkerTest, StopFromInsideASinkCallEndsAfterThatCall) {
    // The callback is set before the worker exists, so it goes through a pointer. The pointer must
    // be filled in before Start, or the first row could find it null.
    search::SearchWorker* running = nullptr;
    sink_->onEvent = [&running](const std::string& event) {
        // Stops the worker from its own thread. Site 1 has a second row ready, which must not be
        // reported any more.
        if (event.starts_with("row 1|")) running->Stop();
    };
    search::SearchWorker worker;
    running = &worker;
    Start(worker, RootsOn(server_));
    worker.Join();
    const auto events = sink_->Events();
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().starts_with("row 1|"));
    EXPECT_EQ(server_.Requests().size(), 1u);
}

TEST_F(SearchWorkerTest, DestroyingARunningWorkerStopsAndJoinsIt) {
    server_.Delay("/s1/index.php", 10000);
    const auto start = Clock::now();
    {
        // The closing brace destroys the worker while site 1's answer is held back for ten
        // seconds. The time is checked after it, so it includes the destructor's stop and join.
        search::SearchWorker worker;
        Start(worker, RootsOn(server_));
        ASSERT_TRUE(sink_->WaitForEvent("status 正在加载资源中..."_gbk, milliseconds(5000)));
    }
    EXPECT_LT(MsSince(start), 2000);
    EXPECT_EQ(sink_->Events().back(), "status 正在加载资源中..."_gbk);
}

TEST_F(SearchWorkerTest, StartingAgainStopsTheEarlierSearchFirst) {
    server_.Delay("/s1/index.php", 10000);
    search::SearchWorker worker;
    Start(worker, RootsOn(server_));
    ASSERT_TRUE(sink_->WaitForEvent("status 正在加载资源中..."_gbk, milliseconds(5000)));
    const auto waitStart = Clock::now();
    while (server_.Requests().empty() && MsSince(waitStart) < 5000)
        std::this_thread::sleep_for(milliseconds(10));

    // A second sink keeps the two searches apart, so a late report of the first cannot pass as one
    // of the second.
    auto second = std::make_shared<RecordingSink>();
    const auto start = Clock::now();
    // Start itself has to end the earlier search, whose request is still waiting for its answer.
    // The time is taken around this call.
    worker.Start({RootsOn(server_), {}, "长安"_gbk}, search::ReportDirectly(second));
    EXPECT_LT(MsSince(start), 2000) << "the earlier transfer is aborted, not waited out";
    ASSERT_TRUE(second->WaitForEvent("status 正在加载资源中..."_gbk, milliseconds(5000)));
    // Uses the same starting time as the wait above, so both waits together get five seconds.
    while (server_.Requests().size() < 2 && MsSince(waitStart) < 5000)
        std::this_thread::sleep_for(milliseconds(10));
    worker.Stop();
    worker.Join();
    EXPECT_EQ(sink_->Events().back(), "status 正在加载资源中..."_gbk)
        << "the first search said nothing more";
    ASSERT_GE(server_.Requests().size(), 2u);
    // Request 0 belongs to the first search. Request 1 goes to site 1 again, now with the new
    // word.
    EXPECT_EQ(server_.Requests()[1].body, search::SearchBody(search::Sites()[0], "长安"_gbk));
}

// A report that stops its own worker: the worker ends after that report, whatever the
// timing (a lifecycle that joins or locks from inside the report would hang here).
TEST_F(SearchWorkerTest, StopFromTheFirstReportNeverHangs) {
    // Repeated because the stop may come before or after Start has returned, and a single run
    // would show just one of the two.
    for (int attempt = 0; attempt < 200; ++attempt) {
        auto sink = std::make_shared<RecordingSink>();
        search::SearchWorker worker;
        // Called for each of the four events of the first report, so Stop also has to cope with
        // being called again.
        sink->onEvent = [&worker](const std::string&) { worker.Stop(); };
        worker.Start({RootsOn(server_), {}, word_}, search::ReportDirectly(sink));
        const auto start = Clock::now();
        while (worker.Running() && MsSince(start) < 5000) std::this_thread::yield();
        // Checked before Join, so a worker that hangs is reported with its attempt number and the
        // test does not get stuck in Join.
        ASSERT_FALSE(worker.Running()) << "attempt " << attempt;
        worker.Join();
        // The first report is one call of four sink steps; nothing follows it.
        EXPECT_EQ(sink->Events(),
                  (std::vector<std::string>{"caption 停止搜索"_gbk, "clear", "status ",
                                            "status 正在加载资源中..."_gbk}))
            << "attempt " << attempt;
    }
    // In none of the 200 attempts did the worker get as far as asking a site.
    EXPECT_TRUE(server_.Requests().empty());
}

// Each site leaves a record: what it answered (or why nothing came), its rows, its time.
TEST_F(SearchWorkerTest, EverySiteLeavesARecordOfItsAnswer) {
    // Site 5 has no page, so it answers 404, only later. This separates a slow site from a dead
    // one.
    server_.Delay("/s5/index.php", 400);
    auto roots = RootsOn(server_);
    roots[9] = "http://127.0.0.1:1/s10";  // site 10: nothing listens there
    search::SearchWorker worker;
    Start(worker, roots);
    worker.Join();

    const auto records = sink_->Records();
    ASSERT_EQ(records.size(), 16u);
    for (int site = 1; site <= search::kSiteCount; ++site)
        EXPECT_EQ(records[site - 1].site, search::Sites()[site - 1].name) << site;
    struct Case {
        int site;
        long status;
        web::FetchFailure failure;
        int rows;
    };
    // Status 0 with a failure means no answer came; a 404 counts as an answer, so its failure is
    // None.
    const Case cases[] = {
        {1, 200, web::FetchFailure::None, 2},    // answered with rows
        {3, 404, web::FetchFailure::None, 0},    // answered with an error page
        {5, 404, web::FetchFailure::None, 0},    // late, but answered
        {10, 0, web::FetchFailure::Connect, 0},  // dead: no answer at all
        {15, 200, web::FetchFailure::None, 1},
    };
    for (const auto& c : cases) {
        const auto& record = records[c.site - 1];
        EXPECT_EQ(record.status, c.status) << c.site;
        EXPECT_EQ(record.failure, c.failure) << c.site;
        EXPECT_EQ(record.rows, c.rows) << c.site;
        // A site without any answer is not incomplete either; that flag is for a page that broke
        // off.
        EXPECT_FALSE(record.incomplete) << c.site;
    }
    // Index 4 is site 5, held back for 400 ms, checked with 10 ms of slack. Site 1 staying below
    // the same mark shows that each record times its own site.
    EXPECT_GE(records[4].ms, 390);
    EXPECT_LT(records[0].ms, 390);
}

}  // namespace
