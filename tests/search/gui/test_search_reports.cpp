// The workers' reports carried to the window's thread through the report door, as the
// search section wires them: they arrive there in the order the worker made them, a closed
// door lets nothing more through, and of two quick selections only the newer one reaches
// the detail panel.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "search/detail_model.h"
#include "search/detail_worker.h"
#include "search/details_fixture.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "widgets/report_door.h"

namespace guitest {
namespace {

using testsites::RecordingSink;

base::SiteRoots RootsOf(const sampleweb::SampleWeb& web) {
    base::SiteRoots roots;
    for (int site = 1; site <= base::kSiteCount; ++site) roots[site - 1] = web.SiteRoot(site);
    return roots;
}

class SearchReportsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    // A sink on the window's side that notes whether every report ran on the window's thread.
    std::shared_ptr<RecordingSink> WindowSink() {
        auto sink = std::make_shared<RecordingSink>();
        sink->onEvent = [this](const std::string&) {
            onWindowThread_ = onWindowThread_ && QThread::currentThread() == window_.thread();
        };
        return sink;
    }

    sampleweb::SampleWeb web_;
    const Text word_ = Gbk("星河");
    QObject window_;
    bool onWindowThread_ = true;
};

TEST_F(SearchReportsTest, ASearchsReportsArriveOnTheWindowThreadInTheWorkersOrder) {
    auto direct = std::make_shared<RecordingSink>();
    {
        search::SearchWorker worker;
        worker.Start({RootsOf(web_), {}, word_}, search::ReportDirectly(direct));
        worker.Join();
    }

    widgets::ReportDoor door(&window_);
    auto ui = WindowSink();
    search::SearchWorker worker;
    worker.Start({RootsOf(web_), {}, word_},
                 widgets::DeliverTo<search::WorkerSink>(door.Open(), *ui));
    ASSERT_TRUE(WaitUntil(
        [&] { return !ui->Events().empty() && ui->Events().back() == Gbk("caption 搜全网"); },
        20000));
    EXPECT_EQ(ui->Events(), direct->Events());
    EXPECT_GT(ui->Events().size(), 40u);
    EXPECT_EQ(ui->Records().size(), 16u);
    EXPECT_TRUE(onWindowThread_);
}

TEST_F(SearchReportsTest, AfterTheDoorClosesNothingOfThatSearchArrives) {
    widgets::ReportDoor door(&window_);
    auto ui = WindowSink();
    search::SearchWorker worker;
    worker.Start({RootsOf(web_), {}, word_},
                 widgets::DeliverTo<search::WorkerSink>(door.Open(), *ui));
    auto hasRow = [&] {
        for (const auto& event : ui->Events())
            if (event.starts_with("row ")) return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil(hasRow, 10000));
    door.Close();  // the search goes on, unseen
    const auto atClose = ui->Events();
    Idle(1500);
    EXPECT_TRUE(worker.Running());
    EXPECT_EQ(ui->Events(), atClose);
    worker.Stop();
}

// Forwards a worker's reports to a DetailModel on the window's thread, counting the loads.
class PanelSink final : public search::DetailSink {
public:
    explicit PanelSink(search::DetailModel& panel) : panel_(panel) {}
    void ShowLoadingPicture() override { panel_.ShowLoadingPicture(); }
    void ShowCover(const Bytes& picture) override { panel_.ShowCover(picture); }
    void DetailLoaded(const Text& page, const search::DetailResult& result) override {
        panel_.DetailLoaded(page, result);
        ++loads;
    }
    int loads = 0;

private:
    search::DetailModel& panel_;
};

TEST_F(SearchReportsTest, OfTwoQuickSelectionsOnlyTheSecondReachesThePanel) {
    using testsupport::Reply;
    testsupport::LoopbackServer server;
    auto slow =
        Reply::Http("200 OK", {},
                    detailtest::CopySelPage(server.Url("/old.gif"), {"old$https://v.qq.com/old"}));
    slow.delay = std::chrono::milliseconds(500);
    server.Route("/first.html", slow);
    server.Route("/old.gif", Reply::Http("200 OK", {}, "OLDPICTURE"));
    server.Route("/second.html", Reply::Http("200 OK", {},
                                             detailtest::CopySelPage(server.Url("/new.gif"),
                                                                     {"new$https://youku.com/n"})));
    server.Route("/new.gif", Reply::Http("200 OK", {}, "NEWPICTURE"));
    const search::DetailSettings settings{detailtest::TestMarkers(), "http://root.example"};

    search::DetailModel panel;
    PanelSink sink(panel);
    widgets::ReportDoor door(&window_);
    // Two workers, so the first is not stopped by the second: only the door keeps it out.
    search::DetailWorker first, second;
    first.Start(panel.Select(Gbk("极速云"), server.Url("/first.html"), settings),
                widgets::DeliverTo<search::DetailSink>(door.Open(), sink));
    ASSERT_TRUE(server.WaitForRequests(1, std::chrono::seconds(5)));
    second.Start(panel.Select(Gbk("永久资源网"), server.Url("/second.html"), settings),
                 widgets::DeliverTo<search::DetailSink>(door.Open(), sink));
    second.Join();
    first.Join();  // its page came after the second's: everything it sent is stale
    Idle(100);

    EXPECT_EQ(sink.loads, 1);
    EXPECT_EQ(panel.Site(), Gbk("永久资源网"));
    EXPECT_EQ(panel.Cover(), search::CoverContent::Picture);
    EXPECT_EQ(panel.CoverPicture(), "NEWPICTURE");
    EXPECT_TRUE(panel.ButtonEnabled(search::PlaySource::Youku));
    EXPECT_FALSE(panel.ButtonEnabled(search::PlaySource::Tencent));
    EXPECT_EQ(search::EpisodesOf(panel.Episodes(), search::PlaySource::Tencent), "");
    EXPECT_EQ(panel.CopyCover(), server.Url("/new.gif"));
}

}  // namespace
}  // namespace guitest
