// The detail part of the search section: selections, worker reports through the door,
// the cover click and a search start.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/detail_panel.h"
#include "support/loopback_server.h"

using namespace search;
using namespace detailtest;

namespace {

// Select and Loaded share these settings, so requests and results in a test agree on markers and
// root.
const DetailSettings kSettings{TestMarkers(), "http://root.example"};

DetailResult Loaded(const Text& site, const Text& page) { return ReadDetailPage(site, page, kSettings); }

std::vector<PlaySource> EnabledOf(const DetailPanel& panel) {
    std::vector<PlaySource> enabled;
    for (const auto& info : PlaySources())
        if (panel.ButtonEnabled(info.source)) enabled.push_back(info.source);
    return enabled;
}

// The expected value for "every button enabled", in the same table order as EnabledOf, so the two
// lists can be compared directly.
std::vector<PlaySource> All() {
    std::vector<PlaySource> all;
    for (const auto& info : PlaySources()) all.push_back(info.source);
    return all;
}

// Before the first load there are no episodes to judge by, and the panel starts with each button
// on. They stay on until a DetailLoaded is accepted.
TEST(DetailPanel, StartsWithTheAdvertAndEveryButtonEnabled) {
    const DetailPanel panel;
    EXPECT_EQ(panel.Cover(), CoverContent::Advert);
    EXPECT_FALSE(panel.HintVisible());
    EXPECT_EQ(EnabledOf(panel), All());
    for (const auto& text : panel.Episodes()) EXPECT_EQ(text, "");
}

// Each selection gives its request a generation number, and each report hands that number back. A
// report returns true when it belongs to the current selection and has been applied.
TEST(DetailPanel, ASelectionLoadsAndButtonsChangeOnlyAtTheEnd) {
    DetailPanel panel;
    const Text page = CopySelPage("http://p/1.jpg", {"第1集$https://v.qq.com/1"_gbk});
    const DetailRequest request = panel.Select("极速云"_gbk, "http://site/1.html", kSettings);
    EXPECT_EQ(request.site, "极速云"_gbk);
    EXPECT_EQ(request.address, "http://site/1.html");
    EXPECT_TRUE(panel.HintVisible());
    EXPECT_EQ(panel.HintText(), "单击复制图片地址"_gbk);
    EXPECT_EQ(panel.Cover(), CoverContent::Empty);

    EXPECT_TRUE(panel.ShowLoadingPicture(request.generation));
    EXPECT_EQ(panel.Cover(), CoverContent::Loading);
    EXPECT_EQ(EnabledOf(panel), All());  // previous states while loading
    EXPECT_TRUE(panel.ShowCover(request.generation, "JPEGDATA"));
    EXPECT_EQ(panel.Cover(), CoverContent::Picture);
    EXPECT_EQ(panel.CoverPicture(), "JPEGDATA");
    EXPECT_TRUE(panel.DetailLoaded(request.generation, page, Loaded("极速云"_gbk, page)));
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Tencent});
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Tencent), "第1集$https://v.qq.com/1\r\n"_gbk);

    // the next selection clears the episodes at once but keeps the buttons until it ends
    const DetailRequest next = panel.Select("极速云"_gbk, "http://site/2.html", kSettings);
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Tencent), "");
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Tencent});
    EXPECT_TRUE(panel.ShowCover(next.generation, ""));
    EXPECT_EQ(panel.Cover(), CoverContent::Empty);  // unreadable cover
    // The report carries the generation of the second selection. Its empty page has no episodes,
    // so Tencent's button, kept on until now, goes off.
    EXPECT_TRUE(panel.DetailLoaded(next.generation, "", Loaded("极速云"_gbk, "")));
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{});
}

// The second Select comes before any report of the first, as when a user clicks two rows quickly.
// All three kinds of report with the first number must return false and change nothing.
TEST(DetailPanel, ReportsOfAnOlderSelectionAreDropped) {
    DetailPanel panel;
    const DetailRequest first = panel.Select("极速云"_gbk, "http://site/1.html", kSettings);
    const DetailRequest second = panel.Select("OK资源网"_gbk, "http://site/2.html", kSettings);
    // The numbers must grow with each selection, so that a late report can be told from a current
    // one even when site and address are the same.
    EXPECT_GT(second.generation, first.generation);
    const Text oldPage = CopySelPage("http://p/old.jpg", {"旧$https://v.qq.com/old"_gbk});

    EXPECT_FALSE(panel.ShowLoadingPicture(first.generation));
    EXPECT_FALSE(panel.ShowCover(first.generation, "OLD"));
    EXPECT_FALSE(panel.DetailLoaded(first.generation, oldPage, Loaded("极速云"_gbk, oldPage)));
    // Had an old report been applied, the cover would be Loading or Picture, and the page would no
    // longer be empty.
    EXPECT_EQ(panel.Cover(), CoverContent::Empty);
    EXPECT_EQ(panel.Page(), "");
    // No load of the current selection has ended, so the buttons keep their starting state. An
    // accepted old page would have left only Tencent on.
    EXPECT_EQ(EnabledOf(panel), All());
    EXPECT_EQ(panel.Site(), "OK资源网"_gbk);
}

TEST(DetailPanel, CoverClickCopiesForTheLoadedPage) {
    struct Case {
        const char* what;
        Text site;
        Text page;
        // No value means that nothing is copied, which differs from copying an empty text, as in
        // the last case.
        std::optional<Text> copied;
    };
    const std::vector<Case> cases = {
        {"最新资源网 lazy without LdgImg"_gbk, "最新资源网"_gbk, LazyListPage("/LdgImg.php?url=http://p/z.jpg", {}), "http://p/z.jpg"},
        {"速度牛 upload page: the src alone"_gbk, "速度牛"_gbk, LazyListPage("/upload/vod/a.jpg", {}), "/upload/vod/a.jpg"},
        {"C值资源站 upload page: nothing"_gbk, "C值资源站"_gbk, LazyListPage("/upload/vod/a.jpg", {}), std::nullopt},
        {"unreachable page: empty text", "我爱资源网"_gbk, "", ""},
    };
    for (const auto& c : cases) {
        DetailPanel panel;
        const auto request = panel.Select(c.site, "http://site/d.html", kSettings);
        // The page counts only when it is reported with the number Select gave out. With another
        // number the panel would drop it, and CopyCover would have no page to read.
        panel.DetailLoaded(request.generation, c.page, Loaded(c.site, c.page));
        EXPECT_EQ(panel.CopyCover(), c.copied) << c.what;
        EXPECT_EQ(panel.HintText(), "图片地址已复制"_gbk) << c.what;
    }
}

// The advert returns and the hint text is emptied, while the episodes and buttons of the loaded
// page remain.
TEST(DetailPanel, ASearchStartBringsTheAdvertBackAndKeepsTheRest) {
    DetailPanel panel;
    const Text page = CopySelPage("", {"1$https://iqiyi.com/a"});
    const auto request = panel.Select("永久资源网"_gbk, "http://site/1.html", kSettings);
    panel.DetailLoaded(request.generation, page, Loaded("永久资源网"_gbk, page));
    panel.SearchStarted();
    EXPECT_EQ(panel.Cover(), CoverContent::Advert);
    EXPECT_EQ(panel.HintText(), "");
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Iqiyi});
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Iqiyi), "1$https://iqiyi.com/a\r\n");
}

// Carries worker reports to the "UI thread" (this test's thread) in order, like the window.
class Carrier final : public DetailSink {
public:
    // Keeps a reference to the panel, which must therefore outlive the carrier.
    explicit Carrier(DetailPanel& panel) : panel_(panel) {}
    // Called on a worker's thread, so it only queues the call. The panel itself is touched on the
    // test's thread alone and needs no lock.
    void ShowLoadingPicture(std::uint64_t g) override { Post([this, g] { panel_.ShowLoadingPicture(g); }); }
    // The picture is captured by value, because the task runs later, when the worker's reference
    // may no longer be valid. DetailLoaded copies the page and the result for the same reason.
    void ShowCover(std::uint64_t g, const Bytes& p) override { Post([this, g, p] { panel_.ShowCover(g, p); }); }
    void DetailLoaded(std::uint64_t g, const Text& page, const DetailResult& r) override {
        Post([this, g, page, r] {
            panel_.DetailLoaded(g, page, r);
            // Counts the report whether or not the panel accepted it. The dropped load of an older
            // selection must count too, or the wait for two loads would never end.
            ++loadedReports_;
        });
    }
    // Runs posted reports until `count` loads have been handled.
    void RunUntilLoaded(int count) {
        std::unique_lock lock(mutex_);
        while (loadedReports_ < count) {
            // The condition is tested under the lock before sleeping, so a report posted earlier
            // is not missed and a false wakeup does no harm. There is no time limit, so count must
            // not exceed the loads that will really come.
            posted_.wait(lock, [this] { return !queue_.empty(); });
            auto task = std::move(queue_.front());
            queue_.erase(queue_.begin());
            // The lock is released while the task runs, so the workers can go on posting, and
            // taken again before the queue is next examined.
            lock.unlock();
            task();
            lock.lock();
        }
    }

private:
    // Tasks are added at the back and taken from the front, so the reports of one worker reach the
    // panel in the order they were made.
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        posted_.notify_one();
    }

    DetailPanel& panel_;
    std::mutex mutex_;
    std::condition_variable posted_;
    std::vector<std::function<void()>> queue_;
    int loadedReports_ = 0;  // only the thread running the tasks touches it
};

// The first page is held back by 500 ms, so its reports normally arrive after the second selection
// has been made. The outcome must be the same whichever worker finishes first.
TEST(DetailPanel, TwoQuickSelectionsShowOnlyTheSecondRowsDetails) {
    testsupport::LoopbackServer server;
    auto slow = testsupport::Reply::Http("200 OK", {}, CopySelPage(server.Url("/old.gif"), {"旧$https://v.qq.com/old"_gbk}));
    slow.delay = std::chrono::milliseconds(500);
    server.Route("/first.html", slow);
    server.Route("/old.gif", testsupport::Reply::Http("200 OK", {}, "OLDPICTURE"));
    server.Route("/second.html",
                 testsupport::Reply::Http("200 OK", {}, CopySelPage(server.Url("/new.gif"), {"新$https://youku.com/n"_gbk})));
    server.Route("/new.gif", testsupport::Reply::Http("200 OK", {}, "NEWPICTURE"));

    DetailPanel panel;
    Carrier carrier(panel);
    // The workers are declared after the panel and the carrier and so are destroyed before them,
    // which matters because they report through the carrier.
    DetailWorker first(panel.Select("极速云"_gbk, server.Url("/first.html"), kSettings), carrier);
    // The second row is selected only after the first request has arrived, so the first worker is
    // truly under way when its selection grows old.
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    DetailWorker second(panel.Select("永久资源网"_gbk, server.Url("/second.html"), kSettings), carrier);
    // Waits for both loads, not just the newer one. Stopping after one could end the test before
    // the old reports had a chance to do damage.
    carrier.RunUntilLoaded(2);

    EXPECT_EQ(panel.Cover(), CoverContent::Picture);
    EXPECT_EQ(panel.CoverPicture(), "NEWPICTURE");
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Youku});
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Tencent), "");
    // The copy is cut from the page the panel holds, so this also shows that the old page did not
    // replace the new one.
    EXPECT_EQ(panel.CopyCover(), server.Url("/new.gif"));
}

}  // namespace
