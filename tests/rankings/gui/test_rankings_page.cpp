// The rankings section in the real main window: the buttons and what they fetch, a newer
// fetch replacing an older one, the row handlers, the shared menu and the double-click
// search.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "rankings/list_fetch.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "web/encoding.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

constexpr int kListTimeoutMs = 15000;

class RankingsPageTest : public MainWindowTest {
protected:
    QPushButton* Button(const char* caption) const {
        return Find<QPushButton>(QStringLiteral("超级按钮_") + QString::fromUtf8(caption));
    }
    QTreeWidget* Films() const { return Find<QTreeWidget>(QStringLiteral("超级列表框_豆瓣电影")); }
    QTreeWidget* Tv() const { return Find<QTreeWidget>(QStringLiteral("超级列表框_豆瓣电视剧")); }
    widgets::PictureBox* Preview() const {
        return Find<widgets::PictureBox>(QStringLiteral("图片框_预览图"));
    }

    static bool Full(const QTreeWidget* list) {
        return list->topLevelItemCount() == 17 && !list->topLevelItem(0)->text(1).isEmpty();
    }
    bool WaitForBothLists() {
        return WaitUntil([this] { return Full(Films()) && Full(Tv()); }, kListTimeoutMs);
    }

    // The rows a list should show, as the core cuts them.
    static QStringList Titles(const rankings::ListFetch& fetch) {
        QStringList titles;
        for (const auto& row : fetch.rows) titles << Q(row.title);
        return titles;
    }
    static QStringList Titles(const QTreeWidget* list) {
        QStringList titles;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            titles << list->topLevelItem(i)->text(1);
        return titles;
    }

    void RightClickRow(QTreeWidget* list, int row) {
        RightClick(list, list->visualItemRect(list->topLevelItem(row)).center());
    }
};

TEST_F(RankingsPageTest, ButtonsFetchTheirListsAndTheActiveOneNothing) {
    testsupport::LoopbackServer lists;
    StartWindow("normal", [&lists](base::Settings& s) {
        s.doubanListService = lists.Url("/douban");
        s.maoyanSite = lists.Url("/maoyan");
    });
    const auto targets = [&lists] {
        std::vector<std::string> all;
        for (const auto& request : lists.Requests()) all.push_back(request.target);
        return all;
    };
    const std::string kHot = "%E7%83%AD%E9%97%A8";
    const auto douban = [](const std::string& type, const std::string& tag,
                           const std::string& sort) {
        return "/douban/j/search_subjects?type=" + type + "&tag=" + tag + "&sort=" + sort +
               "&page_limit=20&page_start=0";
    };

    // At start no button is active.
    for (const char* caption : {"热映", "评价", "时间", "欧美", "韩国", "日本"}) {
        EXPECT_EQ(Button(caption)->width(), 68) << caption;
        EXPECT_EQ(Button(caption)->x(), 41) << caption;
    }
    window->ShowSection(1);  // the entry action: 热映
    ASSERT_TRUE(lists.WaitForRequests(2, std::chrono::seconds(5)));
    EXPECT_EQ(Button("热映")->geometry(), QRect(29, 20, 80, 30));
    EXPECT_EQ(targets(), (std::vector<std::string>{"/maoyan/films?showType=1",
                                                   douban("tv", kHot, "recommend")}));

    QTest::mouseClick(Button("评价"), Qt::LeftButton);
    ASSERT_TRUE(lists.WaitForRequests(4, std::chrono::seconds(5)));
    QTest::mouseClick(Button("评价"), Qt::LeftButton);  // active: nothing
    window->ShowSection(1);  // 热映 again, after 评价: only the TV list from Douban
    ASSERT_TRUE(lists.WaitForRequests(6, std::chrono::seconds(5)));
    window->ShowSection(1);  // 热映 still active: nothing
    QTest::mouseClick(Button("韩国"), Qt::LeftButton);
    ASSERT_TRUE(lists.WaitForRequests(8, std::chrono::seconds(5)));
    Idle(300);
    EXPECT_EQ(targets(),
              (std::vector<std::string>{"/maoyan/films?showType=1", douban("tv", kHot, "recommend"),
                                        douban("movie", kHot, "rank"), douban("tv", kHot, "rank"),
                                        "/maoyan/films?showType=1", douban("tv", kHot, "recommend"),
                                        douban("movie", "%E9%9F%A9%E5%9B%BD", "recommend"),
                                        douban("tv", "%E9%9F%A9%E5%89%A7", "recommend")}));
    for (const char* caption : {"热映", "评价", "时间", "欧美", "日本"})
        EXPECT_EQ(Button(caption)->geometry(), QRect(41, Button(caption)->y(), 68, 30)) << caption;
    EXPECT_EQ(Button("韩国")->geometry(), QRect(29, 208, 80, 30));
    // The empty answers still give seventeen numbered rows.
    ASSERT_EQ(Films()->topLevelItemCount(), 17);
    EXPECT_EQ(Films()->topLevelItem(16)->text(0), QStringLiteral("17"));
    EXPECT_TRUE(Films()->topLevelItem(16)->text(1).isEmpty());
    window.reset();  // its workers end before the server goes
}

TEST_F(RankingsPageTest, SampleWebListsAndTheTimeToTheLastRow) {
    StartWindow();
    window->ShowSection(1);
    ASSERT_TRUE(WaitForBothLists());
    EXPECT_EQ(Films()->topLevelItem(0)->text(2), QStringLiteral("9.0"));  // from the score markup
    EXPECT_TRUE(Films()->topLevelItem(0)->text(3).startsWith(Q(settings.maoyanSite) +
                                                             QStringLiteral("/films/")));

    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Button("欧美"), Qt::LeftButton);
    // A list is empty from its clearing until its rows come.
    ASSERT_TRUE(WaitUntil(
        [this] {
            return Full(Films()) && Full(Tv()) &&
                   Films()->topLevelItem(0)->text(1).contains(QStringLiteral("西行")) &&
                   Tv()->topLevelItem(0)->text(1).contains(QStringLiteral("第一季"));
        },
        kListTimeoutMs));
    const auto elapsed = clock.elapsed();
    RecordProperty("click_to_last_row_ms", static_cast<int>(elapsed));
    std::printf("rankings: click to last row %lld ms\n", static_cast<long long>(elapsed));
    // No backslash of the JSON is left in links or pictures.
    for (QTreeWidget* list : {Films(), Tv()})
        for (int column : {3, 4})
            EXPECT_FALSE(list->topLevelItem(0)->text(column).contains(QLatin1Char('\\')));
}

TEST_F(RankingsPageTest, TwoQuickFetchesLeaveOnlyTheSecondsRows) {
    StartWindow();
    web.SetPageDelay("sort=rank", std::chrono::milliseconds(1500));
    QTest::mouseClick(Button("评价"), Qt::LeftButton);  // slow: still loading ...
    QTest::mouseClick(Button("时间"), Qt::LeftButton);  // ... when this one starts
    Idle(2500);  // the older fetch would have answered by now
    rankings::RankingQuery query;
    rankings::Apply(*rankings::FindRankingButton(Gbk("时间")), query);
    EXPECT_EQ(Titles(Films()),
              Titles(rankings::FetchFilmList(settings, query, rankings::FilmSource::Douban)));
    EXPECT_EQ(Titles(Tv()), Titles(rankings::FetchTvList(settings, query)));
}

TEST_F(RankingsPageTest, RowsPreviewAndTheSharedMenu) {
    StartWindow();
    window->ShowSection(1);
    ASSERT_TRUE(WaitForBothLists());
    auto& context = window->Context();

    // A right click below the rows of a list without a current row: no menu.
    Tv()->setCurrentItem(nullptr);
    RightClick(Tv(), QPoint(5, Tv()->viewport()->height() + 20));
    EXPECT_EQ(Tv()->currentItem(), nullptr);
    EXPECT_FALSE(window->ContextMenu()->isVisible());

    // Selecting a film row previews it; the preview click copies nothing (no TV row).
    const size_t copiesBefore = services->clipboard.size();
    Films()->setCurrentItem(Films()->topLevelItem(2));
    EXPECT_EQ(Q(context.pictureAddress), Films()->topLevelItem(2)->text(4));
    EXPECT_TRUE(WaitUntil([this] { return Preview()->HasPicture(); }, 5000));
    QTest::mouseClick(Preview(), Qt::LeftButton);
    EXPECT_EQ(services->clipboard.size(), copiesBefore);

    RightClickRow(Tv(), 1);
    const QTreeWidgetItem* row = Tv()->topLevelItem(1);
    EXPECT_EQ(Q(context.title), row->text(1));
    EXPECT_EQ(Q(context.link), row->text(3));
    EXPECT_EQ(Q(context.pictureAddress), row->text(4));
    EXPECT_TRUE(window->ContextMenu()->isVisible());
    const auto actions = window->ContextMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    actions[0]->trigger();  // 打开网站简介
    actions[1]->trigger();  // 复制影片名称
    actions[2]->trigger();  // 复制图片地址
    window->ContextMenu()->hide();
    ASSERT_FALSE(services->browsed.empty());
    EXPECT_EQ(Q(services->browsed.back()), row->text(3));
    ASSERT_GE(services->clipboard.size(), 2u);
    EXPECT_EQ(Q(services->clipboard[services->clipboard.size() - 2]), row->text(1));
    EXPECT_EQ(Q(services->clipboard.back()), row->text(4));
    // With a TV row current the preview click copies the last previewed address.
    QTest::mouseClick(Preview(), Qt::LeftButton);
    EXPECT_EQ(Q(services->clipboard.back()), row->text(4));
}

// A preview is read on a worker: a picture host that never answers costs the window thread
// nothing, and the next row's picture supersedes the stalled read.
TEST_F(RankingsPageTest, APreviewFromAStallingPictureHostLeavesTheWindowFree) {
    testsupport::LoopbackServer pictures;
    pictures.SetMode(testsupport::LoopbackServer::Mode::Silent);
    StartWindow();
    window->ShowSection(1);
    ASSERT_TRUE(WaitForBothLists());
    ASSERT_FALSE(Preview()->HasPicture());
    QTreeWidgetItem* stalled = Films()->topLevelItem(0);
    stalled->setText(4, QString::fromStdString(pictures.Url("/poster.jpg")));

    QElapsedTimer clock;
    clock.start();
    Films()->setCurrentItem(stalled);
    const qint64 selectUs = clock.nsecsElapsed() / 1000;
    std::printf("rankings: a preview from a stalling host costs the window thread %lld us\n",
                static_cast<long long>(selectUs));
    RecordProperty("stalled_preview_select_us", static_cast<int>(selectUs));
    EXPECT_LT(selectUs, 100000);
    ASSERT_TRUE(pictures.WaitForRequests(1, std::chrono::seconds(5)));
    EXPECT_FALSE(Preview()->HasPicture());

    Films()->setCurrentItem(Films()->topLevelItem(1));
    EXPECT_TRUE(WaitUntil([this] { return Preview()->HasPicture(); }, 5000));
    Idle(200);
    EXPECT_TRUE(Preview()->HasPicture());  // the stalled read never lands
    clock.restart();
    window.reset();  // the stalled transfer is aborted, not waited out
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(RankingsPageTest, DoubleClickStopsARunningSearchAndSearchesTheTitle) {
    StartWindow();
    window->ShowSection(1);
    ASSERT_TRUE(WaitForBothLists());
    auto* box = Find<QLineEdit>(QStringLiteral("编辑框_搜索框"));
    auto* search = Find<QPushButton>(QStringLiteral("超级按钮_搜全网"));
    auto* results = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    auto* status = Find<QLabel>(QStringLiteral("透明标签_状态"));
    box->setText(QStringLiteral("星河"));
    web.SetSiteDelay(1, std::chrono::milliseconds(1500));
    search->click();  // a search with hits, held at its first site
    ASSERT_EQ(search->text(), QStringLiteral("停止搜索"));

    const QTreeWidgetItem* row = Films()->topLevelItem(0);
    const QString title = row->text(1);
    const QPoint where = Films()->visualItemRect(row).center();
    QTest::mouseClick(Films()->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(Films()->viewport(), Qt::LeftButton, {}, where);

    EXPECT_EQ(window->CurrentSection(), 0);
    EXPECT_FALSE(window->DragAnywhere());  // not changed by the switch
    EXPECT_EQ(box->text(), title);
    EXPECT_EQ(search->text(), QStringLiteral("停止搜索"));  // the new search runs
    ASSERT_TRUE(WaitUntil(
        [status] { return status->text().startsWith(QStringLiteral("资源已全部加载完毕")); },
        30000));
    // The title's search found nothing; no row of the stopped 星河 search came in.
    EXPECT_TRUE(status->text().contains(title));
    EXPECT_EQ(results->topLevelItemCount(), 0);
}

// A list that fetched nothing says so where its rows would be, and why.
TEST_F(RankingsPageTest, AListThatFetchedNothingSaysWhyWhereItsRowsWouldBe) {
    testsupport::LoopbackServer maoyan;
    maoyan.Route("/films?showType=1",
                 testsupport::Reply::Http("404 Not Found", {}, "<html>gone</html>"));
    const int closed = testsupport::ClosedPort();
    StartWindow("normal", [&](base::Settings& s) {
        s.maoyanSite = maoyan.Url("");
        s.doubanListService = "http://127.0.0.1:" + std::to_string(closed);
    });
    window->ShowSection(1);  // 热映: the film list from Maoyan, the TV list from Douban
    auto note = [](QTreeWidget* list) {
        auto* label = list->viewport()->findChild<QLabel*>(QStringLiteral("标签_列表提示"));
        return label && label->isVisible() ? label->text() : QString();
    };
    ASSERT_TRUE(WaitUntil([&] { return !note(Films()).isEmpty() && !note(Tv()).isEmpty(); },
                          kListTimeoutMs));
    EXPECT_EQ(note(Films()), QStringLiteral("没有取到电影列表（HTTP 404）"));
    EXPECT_EQ(note(Tv()), QStringLiteral("没有取到电视剧列表（连不上）"));
}

}  // namespace
}  // namespace guitest
