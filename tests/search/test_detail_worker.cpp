// DetailWorker against a loopback server: the page and cover fetch, what the sink hears,
// stopping a transfer in flight, and the next load stopping the earlier one.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/detail_worker.h"
#include "support/loopback_server.h"

using namespace search;
using namespace detailtest;
using testsupport::LoopbackServer;
using testsupport::Reply;

namespace {

// Records what a worker tells the window, in order.
class RecordingSink final : public DetailSink {
public:
    // Holds copies of the page and the result, so they can be examined after the worker has been
    // destroyed.
    struct Loaded {
        Text page;
        DetailResult result;
    };

    void ShowLoadingPicture() override { Log("loading"); }
    void ShowCover(const Bytes& picture) override {
        std::lock_guard lock(mutex_);
        events_.push_back("cover");
        covers_.push_back(picture);
    }
    // The event and its payload are added under one lock, so a reader on another thread never sees
    // a "loaded" event without its entry in loaded_. ShowCover does the same for the picture.
    void DetailLoaded(const Text& page, const DetailResult& result) override {
        std::lock_guard lock(mutex_);
        events_.push_back("loaded");
        loaded_.push_back({page, result});
    }

    // The getters return copies made under the lock. A reference would let the test read a vector
    // while the worker's thread is still adding to it.
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<Bytes> Covers() const {
        std::lock_guard lock(mutex_);
        return covers_;
    }
    std::vector<Loaded> LoadedCalls() const {
        std::lock_guard lock(mutex_);
        return loaded_;
    }

private:
    // Takes the lock itself, so it must not be called with mutex_ already held: std::mutex is not
    // recursive. That is why ShowCover and DetailLoaded add their events directly.
    void Log(const char* what) {
        std::lock_guard lock(mutex_);
        events_.push_back(what);
    }

    // Reports arrive on the worker's thread and the tests read on their own, so the three vectors
    // are touched only under this lock. It is mutable because the getters are const.
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
    std::vector<Bytes> covers_;
    std::vector<Loaded> loaded_;
};

// The length is given because the data holds zero bytes. Built from the bare literal, the string
// would end after 7 bytes, at the first zero, and the test could not tell whether the picture
// arrives whole.
const Bytes kPicture = std::string("GIF89a\x01\x00\x01\x00\x00\xff\x00,", 14);

// The steady clock is not moved by changes to the system time, so the time limits in the tests
// stay meaningful.
long long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// The origin of the row is left at its default here. The test about the row's kind sets it
// afterwards.
DetailRequest RequestFor(const Text& site, const std::string& address) {
    return {site, address, {TestMarkers(), "http://root.example"}};
}

// Reports straight to the sink, on the worker's thread.
jobs::ReportTo<DetailSink> To(DetailSink& sink) {
    // The sink is captured by reference, so it must outlive the worker. The tests declare it
    // before the worker or in an outer scope.
    return [&sink](const jobs::Report<DetailSink>& report) { report(sink); };
}

TEST(DetailWorker, FetchesThePageReadsTheCoverAndSortsTheEpisodes) {
    LoopbackServer server;
    // The page must name the cover by its full address on this server, so it can only be built
    // once the server exists.
    const std::string page =
        CopySelPage(server.Url("/pic/1.gif"), {"第01集$https://v.qq.com/x/a.m3u8"_gbk});
    server.Route("/detail/1.html", Reply::Http("200 OK", {"Content-Type: text/html"}, page));
    server.Route("/pic/1.gif", Reply::Http("200 OK", {"Content-Type: image/gif"}, kPicture));

    RecordingSink sink;
    {
        DetailWorker worker;
        worker.Start(RequestFor("极速云"_gbk, server.Url("/detail/1.html")), To(sink));
        // Join lets the load run to its end. Leaving the block without it would stop the worker,
        // as the destructor test below shows, and reports could be missing.
        worker.Join();
    }

    // The order is part of the contract: the loading picture comes before the fetched cover, and
    // the load is reported last, when nothing more will follow.
    EXPECT_EQ(sink.Events(), (std::vector<std::string>{"loading", "cover", "loaded"}));
    EXPECT_EQ(sink.Covers(), std::vector<Bytes>{kPicture});
    const auto loaded = sink.LoadedCalls();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].page, page);
    EXPECT_EQ(loaded[0].result.copyText, server.Url("/pic/1.gif"));
    // The link holds both v.qq.com and the m3u8 marker, so the same item is expected in two lists.
    EXPECT_EQ(EpisodesOf(loaded[0].result.episodes, PlaySource::Tencent),
              "第01集$https://v.qq.com/x/a.m3u8\r\n"_gbk);
    EXPECT_EQ(EpisodesOf(loaded[0].result.episodes, PlaySource::M3u8),
              "第01集$https://v.qq.com/x/a.m3u8\r\n"_gbk);
    const auto requests = server.Requests();
    // One request is for the page and one for the cover. The assertion also guards the indexing
    // below.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/detail/1.html");
}

TEST(DetailWorker, FailuresLeaveTheCoverEmptyOrLoading) {
    struct Case {
        const char* what;
        Text site;
        std::string page;  // "" with closeAtOnce: unreachable
        bool closeAtOnce;
        std::vector<std::string> events;
        // Compared with each cover that was reported. In the last two cases no cover is reported,
        // so the value is not used there.
        Bytes cover;
    };
    // An empty cover address and a missing one end differently. The first two failures report a
    // cover with no bytes, which replaces the loading picture. The upload page of C值资源站 has no
    // cover address at all, so no cover report comes and the loading picture stays.
    const std::vector<Case> cases = {
        {"unreachable page", "速度牛"_gbk, "", true, {"loading", "cover", "loaded"}, ""},
        {"cover answered 404",
         "极速云"_gbk,
         "<img src=\"/missing.gif\">",
         false,
         {"loading", "cover", "loaded"},
         ""},
        {"upload page keeps the LoadingPicture",
         "C值资源站"_gbk,
         LazyListPage("/upload/vod/1.jpg", {}),
         false,
         {"loading", "loaded"},
         ""},
        {"site in no group: nothing fetched", "某站"_gbk, "x", false, {"loaded"}, ""},
    };
    for (const auto& c : cases) {
        LoopbackServer server;
        if (c.closeAtOnce) server.SetMode(LoopbackServer::Mode::CloseAtOnce);
        std::string page = c.page;
        // The table is built before any server exists, so its picture path is only a marker. It is
        // replaced here by the full address on this case's server.
        if (page.find("/missing.gif") != std::string::npos)
            page = "<img src=\"" + server.Url("/missing.gif") + "\">";
        server.Route("/d.html", Reply::Http("200 OK", {}, page));
        server.Route("/missing.gif", Reply::Http("404 Not Found", {}, "no such picture"));

        RecordingSink sink;
        {
            DetailWorker worker;
            worker.Start(RequestFor(c.site, server.Url("/d.html")), To(sink));
            worker.Join();
        }
        EXPECT_EQ(sink.Events(), c.events) << c.what;
        for (const auto& cover : sink.Covers()) EXPECT_EQ(cover, c.cover) << c.what;
        const auto loaded = sink.LoadedCalls();
        // A failed load still ends in exactly one loaded report, which is what brings the buttons
        // up to date.
        ASSERT_EQ(loaded.size(), 1u) << c.what;
        // The braces make an array of all false, so no source may have received an episode.
        EXPECT_EQ(EnabledButtons(loaded[0].result.episodes), (std::array<bool, kPlaySourceCount>{}))
            << c.what;
        // An empty event list for the cover would not prove that nothing was fetched, so the
        // server's own record is checked.
        if (c.site == "某站"_gbk) {
            EXPECT_TRUE(server.Requests().empty()) << c.what;
        }
    }
}

// The row's kind decides how its detail is read, not its name: a collection-API source's
// row loads its answer whatever the source is called (also when no setting names it, as
// after the source was taken off), and a site's row of the same name loads nothing.
TEST(DetailWorker, TheRowsKindDecidesHowItsDetailIsRead) {
    LoopbackServer server;
    server.Route("/api.php/provide/vod/?ac=videolist&ids=7",
                 Reply::Http("200 OK", {"Content-Type: application/json"},
                             R"({"code":1,"list":[{"vod_id":7,"vod_play_from":"m3u8",)"
                             R"("vod_play_url":"1$http://v/1.m3u8#2$http://v/2.m3u8"}]})"));
    const std::string address = server.Url("/api.php/provide/vod/?ac=videolist&ids=7");
    // The API row has to come first. It makes the one request, and the site row must add none, so
    // the count is 1 after both passes. In the other order the first pass would end with 0.
    for (const RowOrigin origin : {RowOrigin::ApiSource, RowOrigin::Site}) {
        const bool api = origin == RowOrigin::ApiSource;
        SCOPED_TRACE(api ? "API row" : "site row");
        RecordingSink sink;
        {
            DetailWorker worker;
            // The name belongs to no site group, so for the site row the lookup by name finds
            // nothing, while the API row must load without such a lookup.
            DetailRequest request = RequestFor("某源"_gbk, address);
            request.origin = origin;
            worker.Start(std::move(request), To(sink));
            worker.Join();
        }
        const auto loaded = sink.LoadedCalls();
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded[0].result.knownSite, api);
        // The answer names one play source, so the API row gets one line, whose name is checked
        // below. The # in its text separates two episodes of that line and does not start another.
        ASSERT_EQ(loaded[0].result.lines.size(), api ? 1u : 0u);
        if (api) {
            EXPECT_EQ(loaded[0].result.lines[0].name, "m3u8") << "a line, not the platform";
        }
        EXPECT_EQ(server.Requests().size(), 1u) << "only the API row is fetched";
    }
}

TEST(DetailWorker, StopAbortsTheTransferInFlightAndSilencesTheSink) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::Silent);
    RecordingSink sink;
    const auto started = std::chrono::steady_clock::now();
    {
        DetailWorker worker;
        worker.Start(RequestFor("极速云"_gbk, server.Url("/slow.html")), To(sink));
        // Waits until the request has reached the server, so Stop meets a transfer in flight and
        // not a worker that has yet to connect.
        ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
        worker.Stop();
        worker.Join();
    }
    EXPECT_LT(MillisecondsSince(started), 3000);  // the fetch alone would wait 30 s
    // The loading report was sent before the fetch. After Stop neither a cover nor a loaded report
    // may follow, not even one for a failed page.
    EXPECT_EQ(sink.Events(), std::vector<std::string>{"loading"});
}

TEST(DetailWorker, DestroyingARunningWorkerStopsIt) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::Silent);
    RecordingSink sink;
    const auto started = std::chrono::steady_clock::now();
    {
        DetailWorker worker;
        worker.Start(RequestFor("OK资源网"_gbk, server.Url("/slow.html")), To(sink));
        // Neither Stop nor Join is called: leaving the block must do both, or the worker's thread
        // could still report to the sink after the worker is gone.
        ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    }
    EXPECT_LT(MillisecondsSince(started), 3000);
    EXPECT_EQ(sink.Events(), std::vector<std::string>{"loading"});
}

TEST(DetailWorker, TheNextLoadStopsTheEarlierOne) {
    LoopbackServer server;
    Reply slow = Reply::Http("200 OK", {}, CopySelPage("", {"旧$https://v.qq.com/old"_gbk}));
    // The delay is twice the 1500 ms allowed below, so a Start that waited for the first answer
    // would fail the check.
    slow.delay = std::chrono::milliseconds(3000);
    server.Route("/first.html", slow);
    server.Route("/second.html",
                 Reply::Http("200 OK", {}, CopySelPage("", {"新$https://iqiyi.com/new"_gbk})));

    RecordingSink first, second;
    DetailWorker worker;
    worker.Start(RequestFor("极速云"_gbk, server.Url("/first.html")), To(first));
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    // The clock starts only once the first request has arrived, so it measures the second Start
    // and not the connection of the first.
    const auto started = std::chrono::steady_clock::now();
    worker.Start(RequestFor("永久资源网"_gbk, server.Url("/second.html")), To(second));
    EXPECT_LT(MillisecondsSince(started), 1500) << "the first transfer is aborted, not waited out";
    worker.Join();

    // The first sink hears nothing after its loading report, although its page would have had an
    // episode to show.
    EXPECT_EQ(first.Events(), std::vector<std::string>{"loading"});
    const auto loaded = second.LoadedCalls();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(EpisodesOf(loaded[0].result.episodes, PlaySource::Iqiyi),
              "新$https://iqiyi.com/new\r\n"_gbk);
    // The first page held a Tencent episode, so an empty list here shows that nothing of it
    // reached the second result.
    EXPECT_EQ(EpisodesOf(loaded[0].result.episodes, PlaySource::Tencent), "");
}

}  // namespace
