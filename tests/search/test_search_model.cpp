// The search section's rules without a window: the presses, the reports that reach it,
// the state, caption, status, row count and final message they lead to.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/search_model.h"

using namespace search;

namespace {

// One thing that happens to the section, and what it must show afterwards.
struct Step {
    // Printed with a failed check, since the line number in Walk is the same for all steps.
    std::string what;
    // Runs before the four checks. It may make several calls, of which only the combined result is
    // compared.
    std::function<void(SearchModel&)> act;
    SearchState state;
    Text caption;
    Text status;
    int rows;
};

// One model goes through all the steps, so each expectation includes what the earlier steps left
// behind. The checks do not abort, so one wrong step can make later ones fail too; read the first
// failure first.
void Walk(const std::vector<Step>& steps) {
    SearchModel section;
    for (const Step& step : steps) {
        step.act(section);
        EXPECT_EQ(section.State(), step.state) << step.what;
        EXPECT_EQ(section.Caption(), step.caption) << step.what;
        EXPECT_EQ(section.Status(), step.status) << step.what;
        EXPECT_EQ(section.RowCount(), step.rows) << step.what;
    }
}

// Wraps a press given as a member function pointer. The step then checks two things: the returned
// SearchStep, which tells the caller what to start or stop, and, through Walk, what the section
// shows afterwards.
auto Press(SearchStep (SearchModel::*press)(), SearchStep expected) {
    return [press, expected](SearchModel& s) { EXPECT_EQ((s.*press)(), expected); };
}
auto StartOrStop(SearchStep expected) { return Press(&SearchModel::StartOrStop, expected); }
auto ListOrStop(SearchStep expected) { return Press(&SearchModel::ListOrStop, expected); }
// The row numbers that RowAppended returns are dropped here; RowNumbersRunOverTheWholeList checks
// them.
auto Rows(int n) {
    return [n](SearchModel& s) {
        for (int i = 0; i < n; ++i) s.RowAppended();
    };
}
auto Status(const Text& text) {
    return [text](SearchModel& s) { s.StatusReported(text); };
}

// Both the first status and the text a stop puts back.
const Text kWelcome = "欢迎使用栗舟！"_gbk;
const Text kIdle = "搜全网"_gbk;
const Text kStop = "停止搜索"_gbk;
constexpr auto Idle = SearchState::Idle;
constexpr auto Searching = SearchState::Searching;
constexpr auto Listing = SearchState::Listing;

// The state and the caption change with the press itself, before the worker has reported anything.
// The status stays as it was until a report replaces it.
TEST(SearchModel, ASearchRunsFromThePressToItsLastReport) {
    Walk({
        {"at start", [](SearchModel&) {}, Idle, kIdle, kWelcome, 0},
        {"press", StartOrStop(SearchStep::StartSearch), Searching, kStop, kWelcome, 0},
        {"the worker's first report",
         [](SearchModel& s) {
             // The first report of a search as the model receives it: four calls in a row. The
             // empty status is overwritten within the same step, so only the loading text is
             // compared.
             s.SearchingReported(true);
             s.RowsCleared();
             s.StatusReported("");
             s.StatusReported("正在加载资源中..."_gbk);
         },
         Searching, kStop, "正在加载资源中..."_gbk, 0},
        {"site 1", Status("花园影视资源正在加载中..."_gbk), Searching, kStop,
         "花园影视资源正在加载中..."_gbk, 0},
        {"its rows", Rows(3), Searching, kStop, "花园影视资源正在加载中..."_gbk, 3},
        {"the end",
         [](SearchModel& s) {
             // Finished writes the final message from the current row count and the word, here 3
             // and 星河. It has to follow the empty status, which would otherwise wipe the message.
             // SearchingReported(false) then brings back Idle and the caption but leaves the text.
             s.StatusReported("");
             s.Finished(SearchJob::Search, "星河"_gbk);
             s.SearchingReported(false);
         },
         Idle, kIdle, "资源已全部加载完毕！总共加载了3个与【星河】有关的资源。"_gbk, 3},
        {"the next search clears the rows",
         [](SearchModel& s) {
             // The press alone keeps the old rows. RowsCleared takes the count from 3 to 0, while
             // the old final message stands until the next status arrives.
             EXPECT_EQ(s.StartOrStop(), SearchStep::StartSearch);
             s.RowsCleared();
         },
         Searching, kStop, "资源已全部加载完毕！总共加载了3个与【星河】有关的资源。"_gbk, 0},
    });
}

// Both stops return StopSearch and bring back the welcome text; they differ in the rows, 2 staying
// 2 or falling to 0. After the second stop the section is Idle, so the same button now starts a
// listing. The caption does not change for a listing.
TEST(SearchModel, StopsByEitherButtonAndWhatEachLeaves) {
    // 搜全网 (or Enter) keeps the rows; 宅男福利 clears them and starts no listing.
    Walk({
        {"press", StartOrStop(SearchStep::StartSearch), Searching, kStop, kWelcome, 0},
        {"rows", Rows(2), Searching, kStop, kWelcome, 2},
        {"a status", Status("极速云资源正在加载中..."_gbk), Searching, kStop,
         "极速云资源正在加载中..."_gbk, 2},
        {"stop by 搜全网"_gbk, StartOrStop(SearchStep::StopSearch), Idle, kIdle, kWelcome, 2},
        {"start again", StartOrStop(SearchStep::StartSearch), Searching, kStop, kWelcome, 2},
        {"a status", Status("极速云资源正在加载中..."_gbk), Searching, kStop,
         "极速云资源正在加载中..."_gbk, 2},
        {"stop by 宅男福利"_gbk, ListOrStop(SearchStep::StopSearch), Idle, kIdle, kWelcome, 0},
        {"宅男福利 again lists"_gbk, ListOrStop(SearchStep::StartListing), Listing, kIdle, kWelcome,
         0},
    });
}

// Two listings can run at once, so the end of the first leaves the section in Listing. A search
// takes precedence over a listing in the state shown. Once the second listing has ended during the
// search, the end of the search leads to Idle and not back to Listing.
TEST(SearchModel, ListingsAndASearchSideBySide) {
    Walk({
        {"list", ListOrStop(SearchStep::StartListing), Listing, kIdle, kWelcome, 0},
        {"its rows", Rows(2), Listing, kIdle, kWelcome, 2},
        {"list again: cleared, a second listing", ListOrStop(SearchStep::StartListing), Listing,
         kIdle, kWelcome, 0},
        {"rows of both", Rows(3), Listing, kIdle, kWelcome, 3},
        {"the first listing ends", [](SearchModel& s) { s.Finished(SearchJob::Listing, ""); },
         Listing, kIdle, "资源已全部加载完毕！总共加载了3个资源。"_gbk, 3},
        {"a search starts beside the second", StartOrStop(SearchStep::StartSearch), Searching,
         kStop, "资源已全部加载完毕！总共加载了3个资源。"_gbk, 3},
        {"and clears the list", [](SearchModel& s) { s.RowsCleared(); }, Searching, kStop,
         "资源已全部加载完毕！总共加载了3个资源。"_gbk, 0},
        {"the listing's last rows", Rows(1), Searching, kStop,
         "资源已全部加载完毕！总共加载了3个资源。"_gbk, 1},
        {"the second listing ends with the word in the box",
         [](SearchModel& s) { s.Finished(SearchJob::Listing, "星河"_gbk); }, Searching, kStop,
         "资源已全部加载完毕！总共加载了1个与【星河】有关的资源。"_gbk, 1},
        {"the search ends",
         [](SearchModel& s) {
             // The row count is shared by both jobs: the one row counted here came from the
             // listing. An empty word gives the shorter message without 与【…】有关.
             s.Finished(SearchJob::Search, "");
             s.SearchingReported(false);
         },
         Idle, kIdle, "资源已全部加载完毕！总共加载了1个资源。"_gbk, 1},
    });
}

TEST(SearchModel, RowNumbersRunOverTheWholeList) {
    SearchModel section;
    section.StartOrStop();
    std::vector<int> numbers;
    // The three sites give 1, 2 and 3 rows, so the numbers run from 1 to 6. A new status does not
    // restart them; RowsCleared does.
    for (int site = 0; site < 3; ++site) {
        section.StatusReported("site");
        for (int i = 0; i < site + 1; ++i) numbers.push_back(section.RowAppended());
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    section.RowsCleared();
    EXPECT_EQ(section.RowAppended(), 1);
}

TEST(SearchModel, TheRecordGoesWithTheStatusTextOfItsSite) {
    SearchModel section;
    // The values are site name, HTTP status, failure, incomplete, rows and milliseconds. Status 0
    // goes with a failure where no answer came at all.
    const SiteRecord dead{"永久资源网"_gbk, 0, web::FetchFailure::Connect, false, 0, 3};
    section.StartOrStop();
    EXPECT_EQ(section.StatusRecord(), std::nullopt);
    section.StatusReported("永久资源正在加载中..."_gbk);
    EXPECT_EQ(section.StatusRecord(), std::nullopt) << "the site is not done yet";
    section.SiteDone(dead);
    // Has to be an ASSERT: the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(section.StatusRecord());
    EXPECT_EQ(section.StatusRecord()->failure, web::FetchFailure::Connect);
    EXPECT_EQ(DescribeRecord(*section.StatusRecord()),
              "永久资源网：无应答（connect），0 行，3 毫秒"_gbk);
    section.StatusReported("");
    EXPECT_EQ(section.StatusRecord(), std::nullopt) << "the next site's text replaces it";
    // Attaches a record again, so that the check after the stop proves the stop dropped it and not
    // the empty status before.
    section.SiteDone(dead);
    section.StartOrStop();  // a stop shows the welcome text, without a record
    EXPECT_EQ(section.StatusRecord(), std::nullopt);
}

TEST(SearchModel, ADetailProblemsTextGoesWhenTheNextDetailLoads) {
    SearchModel section;
    section.StartOrStop();
    const SiteRecord done{"极速云"_gbk, 200, web::FetchFailure::None, false, 3, 12};
    section.Finished(SearchJob::Search, "星河"_gbk);
    // Comes after Finished so that the record belongs to the final message. A status text reported
    // later would have dropped it.
    section.SiteDone(done);
    const Text final = section.Status();
    // Two problems in a row: the second replaces the first on screen, but the text to return to
    // stays the final message and must not become the first problem. The record is hidden
    // meanwhile and comes back with its text.
    section.DetailProblemShown("详情读取失败：甲"_gbk);
    section.DetailProblemShown("详情读取失败：乙"_gbk);
    EXPECT_EQ(section.Status(), "详情读取失败：乙"_gbk);
    EXPECT_EQ(section.StatusRecord(), std::nullopt);
    section.DetailProblemCleared();
    EXPECT_EQ(section.Status(), final) << "the text under the problems, not the first problem";
    ASSERT_TRUE(section.StatusRecord());
    section.DetailProblemCleared();
    EXPECT_EQ(section.Status(), final) << "nothing to clear";

    section.DetailProblemShown("详情读取失败：丙"_gbk);
    // A report that arrives while a problem is shown takes its place for good. The clear that
    // follows must not bring back the older text kept underneath.
    section.StatusReported("花园影视资源正在加载中..."_gbk);
    section.DetailProblemCleared();
    EXPECT_EQ(section.Status(), "花园影视资源正在加载中..."_gbk)
        << "a worker's report replaced the problem";
}

// The reason is worked out from the records of the listing's pages. No records means no site was
// on. Records without a single good answer mean nothing could be fetched. One good answer is
// enough for "no content found", even beside a 404.
TEST(SearchModel, AListingThatFoundNothingSaysWhy) {
    struct Case {
        const char* what;
        std::vector<SiteRecord> records;
        Text reason;
    };
    // One record for each way to end up without rows: no connection, an error page, and a good
    // answer with nothing in it. In the second case the message names the failed connection, not
    // the 404.
    const SiteRecord dead{"极速云"_gbk, 0, web::FetchFailure::Connect, false, 0, 3};
    const SiteRecord gone{"OK资源网"_gbk, 404, web::FetchFailure::None, false, 0, 3};
    const SiteRecord empty{"酷播资源网"_gbk, 200, web::FetchFailure::None, false, 0, 3};
    const std::vector<Case> cases = {
        {"no site with category pages on", {}, "（有分类页的资源站都没有开启）"_gbk},
        {"none came", {dead, gone}, "（分类页都没有取到：连不上）"_gbk},
        {"one came without rows", {gone, empty}, "（分类页里没有找到内容）"_gbk},
    };
    for (const auto& c : cases) {
        SearchModel section;
        ASSERT_EQ(section.ListOrStop(), SearchStep::StartListing);
        // The job is passed along so that the record counts for the listing. The search below
        // leaves the argument out.
        for (const auto& record : c.records) section.SiteDone(record, SearchJob::Listing);
        section.Finished(SearchJob::Listing, "");
        EXPECT_EQ(section.Status(), "资源已全部加载完毕！总共加载了0个资源。"_gbk + c.reason)
            << c.what;
    }
    // With rows, or for a search, the message stands as it is.
    SearchModel section;
    section.ListOrStop();
    // The same dead site as above, but one row is enough to suppress the reason.
    section.SiteDone(dead, SearchJob::Listing);
    section.RowAppended();
    section.Finished(SearchJob::Listing, "");
    EXPECT_EQ(section.Status(), "资源已全部加载完毕！总共加载了1个资源。"_gbk);
    // The search ends with 0 rows and a dead site as well, yet gets no reason, because only a
    // listing explains itself.
    section.StartOrStop();
    section.RowsCleared();
    section.SiteDone(dead);
    section.Finished(SearchJob::Search, "");
    EXPECT_EQ(section.Status(), "资源已全部加载完毕！总共加载了0个资源。"_gbk);
}

// Status 0 is described as no answer, with the failure in brackets; otherwise the HTTP code is
// given. An incomplete page and an unreadable answer each add a part before the rows and the time.
TEST(SearchModel, DescribesEachKindOfRecord) {
    struct Case {
        SiteRecord record;
        Text text;
    };
    const Case cases[] = {
        {{"花园影视"_gbk, 200, web::FetchFailure::None, false, 2, 315},
         "花园影视：HTTP 200，2 行，315 毫秒"_gbk},
        {{"极速云"_gbk, 404, web::FetchFailure::None, false, 0, 20},
         "极速云：HTTP 404，0 行，20 毫秒"_gbk},
        {{"速度牛"_gbk, 200, web::FetchFailure::Receive, true, 1, 9},
         "速度牛：HTTP 200，不完整（receive），1 行，9 毫秒"_gbk},
        {{"OK资源网"_gbk, 0, web::FetchFailure::Timeout, false, 0, 30000},
         "OK资源网：无应答（timeout），0 行，30000 毫秒"_gbk},
        {{"栗子采集"_gbk, 200, web::FetchFailure::None, false, 0, 4, true},
         "栗子采集：HTTP 200，答复不是预期的 JSON 或 XML，0 行，4 毫秒"_gbk},
    };
    for (const auto& c : cases) EXPECT_EQ(DescribeRecord(c.record), c.text);
}

// With no source on, a press that would start a search returns Nothing and leaves state and status
// alone. Listings do not depend on this switch.
TEST(SearchModel, WithoutAnySourceOnItPointsToTheSourcesAndStartsNothing) {
    SearchModel section;
    EXPECT_FALSE(section.ShowsNoSourceHint());
    section.SetAnySourceOn(false);
    EXPECT_TRUE(section.ShowsNoSourceHint());
    EXPECT_EQ(section.StartOrStop(), SearchStep::Nothing);
    EXPECT_EQ(section.State(), SearchState::Idle);
    EXPECT_EQ(section.Status(), kWelcome);
    EXPECT_EQ(section.ListOrStop(), SearchStep::StartListing) << "the listing is not a search";

    // A search running when the last source goes off runs to its end; then the hint shows.
    SearchModel running;
    // The hint waits until the search is over. The press must still return StopSearch here, or a
    // running search could no longer be stopped once its last source is off.
    EXPECT_EQ(running.StartOrStop(), SearchStep::StartSearch);
    running.SetAnySourceOn(false);
    EXPECT_FALSE(running.ShowsNoSourceHint());
    EXPECT_EQ(running.StartOrStop(), SearchStep::StopSearch);
    EXPECT_TRUE(running.ShowsNoSourceHint());
    running.SetAnySourceOn(true);
    EXPECT_EQ(running.StartOrStop(), SearchStep::StartSearch);
}

}  // namespace
