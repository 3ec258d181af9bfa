// The search over the sample web with its collection-API sources after the sixteen sites,
// sites switched off in lizhou.ini, and a stop while an API source is still answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "search/category_listing.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "search/site_table.h"
#include "support/sample_settings.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The first source answers with two rows; the second answers with HTTP 200 but a body that cannot
// be read.
const std::string kGood = "栗子采集"_gbk;
const std::string kBroken = "断流采集"_gbk;

std::string Status(const std::string& text) { return "status " + text; }
// Sites are numbered from 1 and the table is indexed from 0, so site 16 reads entry 15.
std::string SiteStatus(int site) { return Status(search::Sites()[site - 1].statusText); }

class SearchSourcesTest : public ::testing::Test {
protected:
    // The settings must come first, because ReadApiSources takes the list of API sources from
    // them.
    void SetUp() override {
        settings_ =
            testsupport::SampleSettings(web_, "normal", sampleweb::SampleWeb::ApiSites::Listed);
        sources_.apiSources = search::ReadApiSources(settings_).sources;
    }

    // Every event with the time it came, on the worker's thread.
    void Timestamp() {
        // Called on the worker's thread while the test thread may be in TimeOf, hence the lock
        // around times_. It has to be set before the search starts, or the first events are
        // missed.
        sink_->onEvent = [this](const std::string& event) {
            std::lock_guard lock(mutex_);
            times_.emplace_back(event, Clock::now());
        };
    }
    // Gives the time of the first matching event. If there is none, the test is marked as failed
    // and a zero time point is returned, so the comparisons made with it mean nothing.
    Clock::time_point TimeOf(const std::string& event) {
        std::lock_guard lock(mutex_);
        for (const auto& [seen, at] : times_)
            if (seen == event) return at;
        ADD_FAILURE() << "no event " << event;
        return {};
    }

    // Returns only after the worker has ended, so the events and records can be read afterwards
    // without waiting.
    void Search(const base::SiteRoots& roots, const Text& word) {
        search::SearchWorker worker;
        worker.Start({roots, sources_, word}, search::ReportDirectly(sink_));
        worker.Join();
    }

    sampleweb::SampleWeb web_;
    base::Settings settings_;
    search::SourceSettings sources_;
    std::shared_ptr<testsites::RecordingSink> sink_ = std::make_shared<testsites::RecordingSink>();
    std::mutex mutex_;
    std::vector<std::pair<std::string, Clock::time_point>> times_;
};

TEST_F(SearchSourcesTest, ApiRowsFollowTheSixteenSitesAndCountInTheFinalMessage) {
    Search(settings_.siteRoots, "星河"_gbk);

    std::vector<std::string> rows, statuses;
    for (const auto& event : sink_->Events()) {
        if (event.starts_with("row ")) rows.push_back(event);
        // An empty "status " is reported before each site's text; those are left out so that the
        // indexes below count real texts only.
        if (event.starts_with("status ") && event != "status ") statuses.push_back(event);
    }
    ASSERT_GE(rows.size(), 4u);
    const std::string api = sources_.apiSources[0].address + "?ac=videolist&ids=";
    // The good source gives the last two rows, so this is both the number of site rows and the
    // index of the first API row. With 6 rows it is 4, and rows[4] must start with "row 5|".
    const std::size_t sites = rows.size() - 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].rfind("row " + std::to_string(i + 1) + "|", 0), 0u)
            << "序号 goes on: "_gbk << rows[i];
        if (i < sites) {
            EXPECT_EQ(rows[i].find("|" + kGood + "|"), std::string::npos) << rows[i];
        }
    }
    EXPECT_EQ(rows[sites], "row " + std::to_string(sites + 1) + "|星河长歌|"_gbk + kGood + "|" +
                               api + "1|国产剧|2026-12-01 10:20:30"_gbk);
    EXPECT_EQ(rows[sites + 1], "row " + std::to_string(sites + 2) + "|星河彼岸|"_gbk + kGood + "|" +
                                   api + "2|科幻片|2026-11-28 21:05:11"_gbk);

    // After the sixteenth site the status names the API sources still loading, all of
    // them first, then the one that has not answered yet.
    ASSERT_EQ(statuses.size(), 1u + 16u + 2u);
    // Index 0 holds the general loading text, so site n stands at index n. Indexes 17 and 18
    // follow for the API sources, 19 texts in all.
    EXPECT_EQ(statuses[16], SiteStatus(16));
    EXPECT_EQ(statuses[17], Status(kGood + "、"_gbk + kBroken + "正在加载中..."_gbk));
    // Which source answers first is not fixed, so either may be the one left over.
    EXPECT_TRUE(statuses[18] == Status(kGood + "正在加载中..."_gbk) ||
                statuses[18] == Status(kBroken + "正在加载中..."_gbk))
        << statuses[18];

    auto records = sink_->Records();
    // The API sources are done as they answer; their records carry their place in search order.
    std::sort(records.begin(), records.end(),
              [](const auto& a, const auto& b) { return a.order < b.order; });
    // The places run from 0 without gaps: 0 to 15 for the sites, 16 and 17 for the API sources.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].order, static_cast<int>(i));
    ASSERT_EQ(records.size(), 18u);
    // Each record tells what kind of source it is.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].origin,
                  i < 16 ? search::RowOrigin::Site : search::RowOrigin::ApiSource)
            << i;
    EXPECT_EQ(records[16].site, kGood);
    EXPECT_EQ(records[16].rows, 2);
    EXPECT_FALSE(records[16].unreadable);
    EXPECT_EQ(records[17].site, kBroken);
    // The HTTP status alone looks like a success; only the unreadable flag tells this apart from a
    // source that found nothing.
    EXPECT_EQ(records[17].status, 200);
    EXPECT_EQ(records[17].rows, 0);
    EXPECT_TRUE(records[17].unreadable) << "broken JSON is recorded like a failed site";

    const auto events = sink_->Events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2],
              "final " + search::FinalMessage(static_cast<int>(rows.size()), "星河"_gbk));
    EXPECT_EQ(events.back(), "caption 搜全网"_gbk);
}

TEST_F(SearchSourcesTest, SitesSwitchedOffAreSkippedAndTheApiSourcesAreAskedWithoutPauses) {
    base::SiteRoots roots;  // every site off but the last
    roots[15] = settings_.SiteRoot(16);
    Timestamp();
    const auto start = Clock::now();
    Search(roots, "星河"_gbk);
    const auto took = Clock::now() - start;

    std::vector<std::string> statuses;
    for (const auto& event : sink_->Events())
        if (event.starts_with("status ") && event != "status ") statuses.push_back(event);
    ASSERT_EQ(statuses.size(), 4u);
    EXPECT_EQ(statuses[0], Status("正在加载资源中..."_gbk));
    EXPECT_EQ(statuses[1], SiteStatus(16));
    EXPECT_EQ(statuses[2], Status(kGood + "、"_gbk + kBroken + "正在加载中..."_gbk));
    // One site and two API sources make three records.
    EXPECT_EQ(sink_->Records().size(), 3u) << "a site that is off leaves no record";
    // The pauses are for the sixteen sites: the API sources are asked at once, after them.
    const auto sixteenth = TimeOf(SiteStatus(16)), loading = TimeOf(statuses[2]),
               done = TimeOf("caption 搜全网"_gbk);
    // Both limits lie under the 300 ms pause kept between sites, so a single pause before or
    // between the API sources would break them.
    EXPECT_LT(loading - sixteenth, milliseconds(250));
    EXPECT_LT(done - sixteenth, milliseconds(295));
    // Fifteen sites off cost no pauses of their own.
    EXPECT_LT(took, milliseconds(2500));
}

TEST_F(SearchSourcesTest, StopDuringAnApiRequestEndsAtOnce) {
    web_.SetPageDelay("/api/lizi/", milliseconds(10000));
    search::SearchWorker worker;
    worker.Start({settings_.siteRoots, sources_, "星河"_gbk}, search::ReportDirectly(sink_));
    // The wait has to outlast fifteen pauses of 300 ms, 4.5 seconds before any answer time is
    // counted.
    ASSERT_TRUE(sink_->WaitForEvent(SiteStatus(16), milliseconds(15000)));
    std::this_thread::sleep_for(milliseconds(400));  // the API request of 栗子采集 hangs

    const auto stopped = Clock::now();
    worker.Stop();
    EXPECT_LT(Clock::now() - stopped, milliseconds(300));
    const auto eventsAtStop = sink_->Events();
    worker.Join();
    EXPECT_LT(Clock::now() - stopped, milliseconds(2000)) << "the transfer in flight was aborted";
    std::this_thread::sleep_for(milliseconds(400));
    EXPECT_EQ(sink_->Events(), eventsAtStop);
    for (const auto& event : eventsAtStop) EXPECT_FALSE(event.starts_with("final ")) << event;
    // The sixteen sites and the broken source make 17. The aborted request leaves no record.
    EXPECT_EQ(sink_->Records().size(), 17u)
        << "the broken source has answered, the good one never does";
    for (const auto& record : sink_->Records()) EXPECT_NE(record.site, kGood);
}

TEST_F(SearchSourcesTest, TheListingSkipsThePagesOfSitesSwitchedOff) {
    base::SiteRoots roots = settings_.siteRoots;
    // Index 5 is site 6. An empty root is what switches a site off.
    roots[5] = "";  // OK资源网: pages 3 and 4
    search::CategoryListing listing;
    listing.Start({roots, {}, {}}, search::ReportDirectly(sink_));
    listing.Join();
    std::vector<std::string> statuses;
    for (const auto& event : sink_->Events())
        if (event.starts_with("status ") && event != "status ") statuses.push_back(event);
    // One status for each page, not for each site, so 影视资源帝国 appears twice for its two pages. The
    // two pages left out give neither a status nor a record.
    EXPECT_EQ(statuses, (std::vector<std::string>{Status("极速云资源正在加载中..."_gbk),
                                                  Status("酷播资源网正在加载中..."_gbk),
                                                  Status("影视资源帝国正在加载中..."_gbk),
                                                  Status("影视资源帝国正在加载中..."_gbk)}));
    EXPECT_EQ(sink_->Records().size(), 4u);
}

}  // namespace
