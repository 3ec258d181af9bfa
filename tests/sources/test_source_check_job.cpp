// The source window's check job without the window: every source that is on is asked once
// through the search, each record comes back with its verdict, the failed ones are named,
// and a stop ends it at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/ini_text.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "sources/check_results.h"
#include "sources/source_check_job.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }  // the file is UTF-8

// Takes the reports on the job's own thread, as a report path without a window does.
class Recorder final : public sources::CheckSink {
public:
    // Runs on the job's thread while the test reads from its own, so the verdict and its place in
    // the order are stored under one lock.
    void SourceChecked(const search::SiteRecord& record, search::Verdict verdict) override {
        std::lock_guard lock(mutex_);
        results_.Record(record, verdict);
        order_.push_back(record.site);
    }
    void CheckEnded() override {
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }
    // Returns true at once if the end was already reported, and false if the timeout passes first.
    bool WaitForEnd(std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [this] { return ended_; });
    }
    // Hands out a copy made under the lock, so the test can examine it while reports still come
    // in.
    sources::CheckResults Results() {
        std::lock_guard lock(mutex_);
        return results_;
    }
    std::vector<Text> Order() {
        std::lock_guard lock(mutex_);
        return order_;
    }
    bool Ended() {
        std::lock_guard lock(mutex_);
        return ended_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    sources::CheckResults results_;
    std::vector<Text> order_;
    bool ended_ = false;
};

// The settings a check is asked with beside the list: [search] SiteTimeout.
base::Settings WithTimeout(std::optional<int> seconds) {
    auto settings = base::Settings::Defaults();
    settings.siteTimeoutSeconds = seconds;
    return settings;
}

class CheckJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        web_.WriteSettings(ini_, "normal", sampleweb::SampleWeb::ApiSites::Listed);
        // Appended after the sample web's own settings, so these two become the last entries, 18
        // and 19. Nothing is expected to listen on that port, which makes the first fail to
        // connect; the second is off and must not be asked.
        std::ofstream(ini_, std::ios::binary | std::ios::app)
            << "[apisites]\n"
            << U("死站"_gbk) << "=http://127.0.0.1:1/api.php/provide/vod/\n;off " << U("停用的"_gbk)
            << "=http://127.0.0.1:1/x/\n";
        list_ = sources::SourceList::FromIni(base::IniText(base::ReadFileBytes(ini_)));
    }

    // Runs each report on the thread that delivers it, which is why the recorder does its own
    // locking.
    jobs::ReportTo<sources::CheckSink> Direct() {
        return [this](jobs::Report<sources::CheckSink> report) { report(recorder_); };
    }

    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"checkjob"};
    fs::path ini_ = folder_ / "lizhou.ini";
    sources::SourceList list_;
    // Outlives the job, which is a local of each test and so is destroyed before the fixture.
    Recorder recorder_;
};

TEST_F(CheckJobTest, AsksEverySourceThatIsOnAndNamesTheFailedOnes) {
    // 16 sites, two API sources from the sample web and the two appended here.
    ASSERT_EQ(list_.All().size(), 20u);
    ASSERT_TRUE(list_.SetOn(2, false).empty());  // site 3 off: not asked
    sources::SourceCheckJob job;
    job.Start({sources::SourcesInEffectOf(list_, WithTimeout(5)), "的"_gbk}, Direct());
    ASSERT_TRUE(recorder_.WaitForEnd(30s));
    const auto order = recorder_.Order();
    ASSERT_EQ(order.size(), 18u)
        << "16 sites less one off, then three API sources, the switched-off one not";
    EXPECT_EQ(order[0], list_.All()[0].name);
    // Entry 2 was switched off, so the third report belongs to entry 3: the sites are reported in
    // list order with the gap closed.
    EXPECT_EQ(order[2], list_.All()[3].name);
    // The API sources are asked at once and report as they answer, after the sites.
    EXPECT_TRUE(
        std::is_permutation(order.begin() + 15, order.end(),
                            std::vector<Text>{"栗子采集"_gbk, "断流采集"_gbk, "死站"_gbk}.begin()));
    const auto results = recorder_.Results();
    // A source that was not asked has no result at all, not an empty one.
    EXPECT_EQ(results.Of(list_.All()[2].name), nullptr);
    EXPECT_EQ(results.Of("死站"_gbk)->verdict, search::Verdict::Unreachable);
    EXPECT_EQ(results.Of("死站"_gbk)->status, "connect");
    EXPECT_EQ(results.Of("断流采集"_gbk)->verdict, search::Verdict::Unreadable);
    EXPECT_EQ(results.Of("栗子采集"_gbk)->verdict, search::Verdict::Ok);
    EXPECT_EQ(results.Of(list_.All()[0].name)->status, "200");
    auto failed = results.FailedNames();
    // The API sources may answer in either order, so both lists are sorted before they are
    // compared.
    std::sort(failed.begin(), failed.end());
    auto expected = std::vector<Text>{"断流采集"_gbk, "死站"_gbk};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(failed, expected);
    // The two failures and the Ok and Empty answers must add up to 18, so no source ended with
    // another verdict.
    EXPECT_EQ(results.CountOf(search::Verdict::Ok) + results.CountOf(search::Verdict::Empty) + 2,
              18u);

    // Entry 17 is the broken-off API source and 18 the one that cannot be reached. Both keep their
    // places, so the indexes still hold after switching off.
    ASSERT_EQ(list_.SwitchOff(results.FailedNames()), 2);
    EXPECT_FALSE(list_.All()[17].on);
    EXPECT_EQ(list_.All()[18].address, "http://127.0.0.1:1/api.php/provide/vod/")
        << "off, not deleted";
}

TEST_F(CheckJobTest, AStopEndsItAtOnceAndNothingMoreIsReported) {
    sources::SourceCheckJob job;
    job.Start({sources::SourcesInEffectOf(list_, WithTimeout(std::nullopt)), "的"_gbk}, Direct());
    // Waits for two reports so that the stop falls in the middle of a run over 19 sources; the
    // deadline keeps a stuck job from hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (recorder_.Order().size() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    ASSERT_GE(recorder_.Order().size(), 2u);
    const auto before = std::chrono::steady_clock::now();
    job.Stop();
    EXPECT_FALSE(job.Running());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 300ms);
    // Counted after Stop has returned. The pause that follows gives stray reports time to arrive,
    // and one is tolerated because it may already have been on its way.
    const auto seen = recorder_.Order().size();
    std::this_thread::sleep_for(1s);
    EXPECT_LE(recorder_.Order().size(), seen + 1) << "at most the report already under way";
    // A stopped run does not report an end, so whoever stops it cannot wait for CheckEnded.
    EXPECT_FALSE(recorder_.Ended());
}

TEST(CheckVerdicts, TheFailedOnesAreThoseWithoutAUsefulAnswer) {
    using search::Verdict;
    for (const Verdict failed :
         {Verdict::Unreachable, Verdict::Timeout, Verdict::Unreadable, Verdict::Refused})
        EXPECT_TRUE(sources::VerdictMeansFailed(failed)) << search::VerdictName(failed);
    // An empty result and an HTTP error still count as answers, so neither marks a source as
    // failed.
    for (const Verdict kept : {Verdict::Ok, Verdict::Empty, Verdict::HttpError})
        EXPECT_FALSE(sources::VerdictMeansFailed(kept)) << search::VerdictName(kept);
}

}  // namespace
