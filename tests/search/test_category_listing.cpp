/*
 * Runs a category listing against a local site server and checks the requests it makes and the
 * events it reports. SetUp serves six pages on four sites; a listing asks for them one after
 * another in a fixed order, with a pause between, and hands statuses, numbered rows and a final
 * message to a recording sink. The reports are delivered directly, so the sink's events are
 * complete once Join has returned. The other tests stop a listing in mid-page, leave the search
 * word empty and run two listings at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/category_listing.h"
#include "search/recording_sink.h"
#include "search/result_pages.h"
#include "search/site_server.h"

namespace {

using testsites::Page;
using testsites::RecordingSink;
using testsites::RowA;
using testsites::RowB;
using testsites::SiteServer;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Gives each site a folder of its own on the one server. Sites count from 1 and the array from 0:
// site 2 sits at index 1 and gets /s2.
base::SiteRoots RootsOn(const SiteServer& server) {
    base::SiteRoots roots;
    for (int site = 1; site <= base::kSiteCount; ++site)
        roots[site - 1] = server.Root() + "/s" + std::to_string(site);
    return roots;
}

class CategoryListingTest : public ::testing::Test {
protected:
    // The pages differ on purpose: site 2 uses the other row layout, site 4 links without a
    // leading slash, one page of site 6 is empty, and some titles hold &nbsp;, which must not
    // reach the rows.
    void SetUp() override {
        server_.Serve("/s2/?m=vod-type-id-16.html", Page(RowB("/?m=vod-detail-id-1.html", "甲"_gbk,
                                                              "HD", "福利片"_gbk, "2026-12-01")));
        server_.Serve("/s4/?m=vod-type-id-16.html",
                      Page(RowA("?m=vod-detail-id-2.html", "乙"_gbk, "福利片"_gbk, "2026-12-02")));
        server_.Serve("/s6/?m=vod-type-id-22.html",
                      Page(RowA("/?m=vod-detail-id-3.html", "丙"_gbk, "伦理片"_gbk, "2026-12-03") +
                           RowA("/?m=vod-detail-id-4.html", "丁"_gbk, "伦理片"_gbk, "2026-12-04")));
        server_.Serve("/s6/?m=vod-type-id-21.html", "");
        server_.Serve(
            "/s8/?m=vod-type-id-21.html",
            Page(RowA("/?m=vod-detail-id-5.html", "戊&nbsp;高清"_gbk, "写真"_gbk, "2026-12-05")));
        server_.Serve(
            "/s8/?m=vod-type-id-20.html",
            Page(RowA("/?m=vod-detail-id-6.html", "&nbsp;己"_gbk, "美女"_gbk, "2026-12-06")));
    }

    SiteServer server_;
    std::shared_ptr<RecordingSink> sink_ = std::make_shared<RecordingSink>();
};

TEST_F(CategoryListingTest, ListsTheSixPagesWithTheSearchRowRules) {
    // The word left in the box by an earlier search.
    search::CategoryListing listing;
    // The word goes into the final message alone; the addresses asked below do not contain it, and
    // rows without it are listed too.
    listing.Start({RootsOn(server_), {}, "山海情"_gbk}, search::ReportDirectly(sink_));
    listing.Join();

    // The server's address is known only at run time, so the expected rows are put together here.
    // Row numbers run on across pages, and the empty page still has its two statuses.
    const auto root = server_.Root();
    const std::vector<std::string> expected = {
        "status ",
        "status 极速云资源正在加载中..."_gbk,
        "row 1|甲|极速云|"_gbk + root + "/s2/?m=vod-detail-id-1.html|福利片|2026-12-01"_gbk,
        "status ",
        "status 酷播资源网正在加载中..."_gbk,
        "row 2|乙|酷播资源网|"_gbk + root + "/s4/?m=vod-detail-id-2.html|福利片|2026-12-02"_gbk,
        "status ",
        "status OK资源网正在加载中..."_gbk,
        "row 3|丙|OK资源网|"_gbk + root + "/s6/?m=vod-detail-id-3.html|伦理片|2026-12-03"_gbk,
        "row 4|丁|OK资源网|"_gbk + root + "/s6/?m=vod-detail-id-4.html|伦理片|2026-12-04"_gbk,
        "status ",
        "status OK资源网正在加载中..."_gbk,
        "status ",
        "status 影视资源帝国正在加载中..."_gbk,
        "row 5|戊高清|影视资源帝国|"_gbk + root + "/s8/?m=vod-detail-id-5.html|写真|2026-12-05"_gbk,
        "status ",
        "status 影视资源帝国正在加载中..."_gbk,
        "row 6|己|影视资源帝国|"_gbk + root + "/s8/?m=vod-detail-id-6.html|美女|2026-12-06"_gbk,
        "status ",
        "final 资源已全部加载完毕！总共加载了6个与【山海情】有关的资源。"_gbk,
    };
    EXPECT_EQ(sink_->Events(), expected) << "no caption change, no clearing";

    const std::vector<std::string> targets = {
        "/s2/?m=vod-type-id-16.html", "/s4/?m=vod-type-id-16.html", "/s6/?m=vod-type-id-22.html",
        "/s6/?m=vod-type-id-21.html", "/s8/?m=vod-type-id-21.html", "/s8/?m=vod-type-id-20.html"};
    const auto requests = server_.Requests();
    ASSERT_EQ(requests.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].target, targets[i]);
        if (i > 0) {
            // A loopback answer comes at once, so a gap this long can only come from the pause
            // between pages.
            EXPECT_GE(requests[i].arrivalMs - requests[i - 1].arrivalMs, 290);
        }
    }
}

TEST_F(CategoryListingTest, EmptySearchBoxGivesTheShortFinalMessage) {
    search::CategoryListing listing;
    listing.Start({RootsOn(server_), {}, {}}, search::ReportDirectly(sink_));
    listing.Join();
    ASSERT_FALSE(sink_->Events().empty());
    EXPECT_EQ(sink_->Events().back(), "final 资源已全部加载完毕！总共加载了6个资源。"_gbk);
}

TEST_F(CategoryListingTest, StopDuringASlowPageEndsAtOnce) {
    // Much longer than the 2000 ms allowed below, so a listing that waited for the answer would
    // fail the test.
    server_.Delay("/s4/", 10000);
    search::CategoryListing listing;
    listing.Start({RootsOn(server_), {}, {}}, search::ReportDirectly(sink_));
    const auto waitStart = Clock::now();
    // The second request is the one held back. Its arrival shows that the listing is inside the
    // slow page; the limit keeps a failure from hanging the test.
    while (server_.Requests().size() < 2 && Clock::now() - waitStart < milliseconds(5000))
        std::this_thread::sleep_for(milliseconds(10));
    ASSERT_EQ(server_.Requests().size(), 2u);
    const auto start = Clock::now();
    listing.Stop();
    const auto eventsAtStop = sink_->Events();
    listing.Join();
    EXPECT_LT(Clock::now() - start, milliseconds(2000));
    // Outlasts the pause between pages, so a listing that was still going would show itself by
    // another event or request.
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(sink_->Events(), eventsAtStop);
    EXPECT_EQ(eventsAtStop.size(), 3u);
    EXPECT_EQ(server_.Requests().size(), 2u);
}

}  // namespace

// 宅男福利 pressed again during a listing: the second runs beside the first, and both end
// with the final message naming the word the box holds by then.
TEST_F(CategoryListingTest, ASecondListingRunsBesideTheFirstAndEditsReachBoth) {
    auto second = std::make_shared<RecordingSink>();
    search::CategoryListing listing;
    listing.Start({RootsOn(server_), {}, "甲"_gbk}, search::ReportDirectly(sink_));
    // Makes sure that the first listing is under way before the second starts.
    ASSERT_TRUE(sink_->WaitForEvent("status 极速云资源正在加载中..."_gbk, milliseconds(5000)));
    listing.Start({RootsOn(server_), {}, "乙"_gbk}, search::ReportDirectly(second));
    // Both listings still have pages and pauses ahead of them, so the new word is in place before
    // either writes its final message.
    listing.SetWord("丙"_gbk);
    listing.Join();
    for (const auto& sink : {sink_, second}) {
        ASSERT_FALSE(sink->Events().empty());
        EXPECT_EQ(sink->Events().back(),
                  "final 资源已全部加载完毕！总共加载了6个与【丙】有关的资源。"_gbk);
    }
    // Six pages for each listing: neither takes over the other's pages nor cuts it short.
    EXPECT_EQ(server_.Requests().size(), 12u);
}
