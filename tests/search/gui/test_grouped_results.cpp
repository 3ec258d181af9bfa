// Collection-API hits in the window, one row per title: several sample-web sources answer
// the same titles (one in traditional characters and full-width letters); each title is one
// row that grows as they answer, rows are only ever added at the end, the details offer the
// title's sources best first, and choosing one shows its own lines, asking only it; what
// the player tells of an episode (played, failed) goes to its source's record in lizhou.db.
#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>
#include <string>

#include "history/database.h"
#include "history/gui/records_hub.h"
#include "history/record_store.h"
#include "history/source_health_store.h"
#include "player/gui/player_host.h"
#include "player/gui/player_window.h"
#include "player/gui/source_switch.h"
#include "sampleweb/api_mirrors.h"
#include "sampleweb/catalogue.h"
#include "search/gui/result_details.h"
#include "search/gui/search_page.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"

namespace guitest {
namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

constexpr int kDetailTimeoutMs = 10000;
const std::string kApi = "/api.php/provide/vod/";

Reply Json(const std::string& body) {
    return Reply::Http("200 OK", {"Content-Type: application/json"}, body);
}

class GroupedResultsTest : public MainWindowTest {
protected:
    void SetUp() override {
        // A source of our own that has 星河长歌 too, so the requests it gets can be counted.
        server.Route(
            "/own" + kApi + "?ac=videolist&wd=%E6%98%9F%E6%B2%B3",
            Json(R"({"code":1,"list":[{"vod_id":7,"vod_name":"星河长歌","type_name":"国产剧",)"
                 R"("vod_time":"2027-01-01 00:00:00"}]})"));
        server.Route(
            "/own" + kApi + "?ac=videolist&ids=7",
            Json(
                R"({"code":1,"list":[{"vod_id":7,"vod_name":"星河长歌","vod_pic":"",)"
                R"("vod_play_from":"自家线","vod_play_url":"第1集$http://127.0.0.1:9/1.m3u8"}]})"));
        // What the sources did before, in the window's lizhou.db: 栗子繁體's lines played,
        // 栗子采集 answered fast and 栗子备用 slowly, 自家采集's lines failed.
        databaseFile = std::filesystem::path(folder.path().toStdString()) / "lizhou.db";
        {
            history::RecordStore store(history::OpenForWriting(databaseFile).db, databaseFile);
            for (int i = 0; i < 3; ++i) history::RecordPlay(store, Gbk("栗子繁體"), true, i);
            for (int i = 0; i < 5; ++i) {
                history::RecordAnswer(store, Answer("栗子采集", 40), i);
                history::RecordAnswer(store, Answer("栗子备用", 900), i);
            }
            for (int i = 0; i < 2; ++i) history::RecordPlay(store, Gbk("自家采集"), false, i);
        }
        StartWindow("normal", [this](base::Settings& s) {
            s.siteRoots = {};  // the sixteen sites off: only the API sources answer
            s.apiSites = {{Gbk("栗子采集"), web.Root() + "/api/lizi" + kApi}};
            for (const sampleweb::ApiMirror& mirror : sampleweb::ApiMirrors())
                s.apiSites.push_back({Gbk(std::string(mirror.name).c_str()),
                                      web.Root() + "/api/" + std::string(mirror.key) + kApi});
            s.apiSites.push_back({Gbk("自家采集"), server.Url("/own" + kApi)});
        });
    }

    static search::SiteRecord Answer(const char* source, long long ms) {
        search::SiteRecord record;
        record.site = Gbk(source);
        record.status = 200;
        record.ms = ms;
        return record;
    }

    QTreeWidget* List() const { return Find<QTreeWidget>(QStringLiteral("超级列表框1")); }
    QLabel* Status() const { return Find<QLabel>(QStringLiteral("透明标签_状态")); }
    QComboBox* Choice() const { return Find<QComboBox>(QStringLiteral("来源选择")); }

    QTreeWidgetItem* RowStartingWith(const QString& title) const {
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            if (List()->topLevelItem(i)->text(1).startsWith(title + QStringLiteral(" · ")))
                return List()->topLevelItem(i);
        return nullptr;
    }

    std::size_t DetailRequestsOfOwnSource() const {
        std::size_t n = 0;
        for (const auto& request : server.Requests())
            n += request.target.find("&ids=") != std::string::npos;
        return n;
    }

    // The source's record in the window's lizhou.db, after every change posted so far.
    search::SourceHealth Health(const char* source) const {
        window->Records().Keeper().Drain();
        const auto opened = history::OpenForReading(databaseFile);
        if (!opened.db) return {};
        const search::HealthBook book = history::ReadHealth(*opened.db);
        const auto found = book.find(Gbk(source));
        return found == book.end() ? search::SourceHealth{} : found->second;
    }

    // Chooses the source among the row's, opens its first line in the player and plays the
    // first episode.
    player::gui::PlayerWindow* PlayFirstEpisodeOf(int choice) {
        QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
        Choice()->setCurrentIndex(choice);
        emit Choice()->activated(choice);
        if (!shown.wait(kDetailTimeoutMs)) return nullptr;
        QTest::mouseClick(Find<QPushButton>(QStringLiteral("线路按钮_1")), Qt::LeftButton);
        player::gui::PlayerWindow* player = window->Player().Window();
        if (!player) return nullptr;
        auto* episodes = player->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
        if (!episodes || episodes->topLevelItemCount() == 0) return nullptr;
        episodes->setCurrentItem(episodes->topLevelItem(0));
        return player;
    }

    LoopbackServer server;
};

TEST_F(GroupedResultsTest, OneRowPerTitleGrowingAtTheEndOnly) {
    // Rows are only ever added after the others and never taken away while the search runs.
    int inserted = 0;
    bool onlyAtTheEnd = true;
    QObject::connect(List()->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int first, int last) {
                         onlyAtTheEnd = onlyAtTheEnd && first == inserted && last == first;
                         inserted = last + 1;
                     });
    int removed = 0;
    QObject::connect(List()->model(), &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    EXPECT_TRUE(onlyAtTheEnd);
    EXPECT_EQ(removed, 0);

    int items = 0;
    for (const sampleweb::CatalogueItem& item : sampleweb::Catalogue())
        items += std::string(item.title).find("星河") != std::string::npos;
    ASSERT_GT(items, 1);
    // Three sample-web sources carry every such title: each title is one row of three
    // sources; the title the own source has too is one row of four.
    ASSERT_EQ(List()->topLevelItemCount(), items);
    for (int i = 0; i < items; ++i) {
        const QString caption = List()->topLevelItem(i)->text(1);
        EXPECT_TRUE(caption.endsWith(QStringLiteral(" · 3个来源")) ||
                    caption == QStringLiteral("星河长歌 · 4个来源"))
            << caption.toStdString();
        EXPECT_EQ(List()->topLevelItem(i)->text(0), QString::number(i + 1));
    }
    QTreeWidgetItem* row = RowStartingWith(QStringLiteral("星河长歌"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), QStringLiteral("星河长歌 · 4个来源"));
    // 类别 and 更新时间 of its newest source: the own one's.
    EXPECT_EQ(row->text(4), QStringLiteral("国产剧"));
    EXPECT_EQ(row->text(5), QStringLiteral("2027-01-01 00:00:00"));
    EXPECT_TRUE(Status()->text().contains(QString::number(items)))
        << Status()->text().toStdString();
}

TEST_F(GroupedResultsTest, TheDetailsOfferTheSourcesBestFirstAndShowTheChosenOnesLines) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    // The search's answers were added to the records.
    window->Records().Keeper().Drain();
    {
        const auto opened = history::OpenForReading(databaseFile);
        ASSERT_NE(opened.db, nullptr) << opened.error;
        const search::HealthBook book = history::ReadHealth(*opened.db);
        EXPECT_EQ(book.at(Gbk("栗子采集")).asked, 6);
        EXPECT_EQ(book.at(Gbk("自家采集")).asked, 1);
        EXPECT_EQ(book.at(Gbk("自家采集")).failedPlays, 2);
    }
    EXPECT_FALSE(Choice()->isVisible()) << "nothing is selected yet";

    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    List()->setCurrentItem(RowStartingWith(QStringLiteral("星河长歌")));
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    ASSERT_TRUE(Choice()->isVisible());
    ASSERT_EQ(Choice()->count(), 4);
    const QStringList order = {QStringLiteral("栗子繁體"), QStringLiteral("栗子采集"),
                               QStringLiteral("栗子备用"), QStringLiteral("自家采集")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Choice()->itemText(i).startsWith(order[i] + QStringLiteral(" · ")))
            << Choice()->itemText(i).toStdString();
        EXPECT_TRUE(Choice()->itemText(i).endsWith(QStringLiteral("秒"))) << "its answer time";
    }
    EXPECT_EQ(Choice()->currentIndex(), 0);
    EXPECT_EQ(Q(window->Details()->Model().Site()), order[0]);
    EXPECT_EQ(Find<QPushButton>(QStringLiteral("线路按钮_1"))->text(), QStringLiteral("繁體m3u8"));
    EXPECT_EQ(DetailRequestsOfOwnSource(), 0u) << "only the chosen source is asked";
    if (const char* shots = std::getenv("LIZHOU_SCREENSHOTS")) {
        window->grab().save(QString::fromUtf8(shots) + QStringLiteral("/screenshot-grouped.png"));
        Choice()->showPopup();
        QTest::qWait(100);
        // The open list is a window of its own: painted over the main window under the box.
        QPixmap shot = window->grab();
        QWidget* popup = Choice()->view()->window();
        // Offscreen, the highlighted row of a list that has no focus paints blank.
        Choice()->view()->selectionModel()->clearSelection();
        QPainter(&shot).drawPixmap(Choice()->mapTo(window.get(), QPoint(0, Choice()->height())),
                                   popup->grab());
        shot.save(QString::fromUtf8(shots) + QStringLiteral("/screenshot-source-choice.png"));
        Choice()->hidePopup();
    }

    const struct {
        int choice;
        const char* firstLine;
    } choices[] = {{2, "备用m3u8"}, {3, "自家线"}, {1, "栗子m3u8"}};
    for (const auto& c : choices) {
        Choice()->setCurrentIndex(c.choice);
        emit Choice()->activated(c.choice);
        ASSERT_TRUE(shown.wait(kDetailTimeoutMs)) << c.firstLine;
        EXPECT_EQ(Q(window->Details()->Model().Site()), order[c.choice]);
        EXPECT_EQ(window->Details()->ChosenSource(), static_cast<std::size_t>(c.choice));
        EXPECT_EQ(Find<QPushButton>(QStringLiteral("线路按钮_1"))->text(),
                  QString::fromUtf8(c.firstLine));
        EXPECT_TRUE(Choice()->isVisible());
    }
    EXPECT_EQ(DetailRequestsOfOwnSource(), 1u);
}

// 换源 from the player: the hand-over carries the title's other sources; the player lists
// them, reads the chosen one's lines (asking it alone) and plays the same episode there.
TEST_F(GroupedResultsTest, ThePlayerSwitchesToAnotherSourceOnTheSameEpisode) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    List()->setCurrentItem(RowStartingWith(QStringLiteral("星河长歌")));
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    const QString playingSource = Q(window->Details()->Model().Site());
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("线路按钮_1")), Qt::LeftButton);
    player::gui::PlayerWindow* player = window->Player().Window();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Model().Hand().otherSources.size(), 3u) << "the title's other three sources";

    // The second episode plays; 换源 lists the other sources.
    auto* episodes = player->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
    ASSERT_NE(episodes, nullptr);
    ASSERT_GE(episodes->topLevelItemCount(), 2);
    episodes->setCurrentItem(episodes->topLevelItem(1));
    const QString label = episodes->topLevelItem(1)->text(0);
    auto* switchButton = player->findChild<QPushButton*>(QStringLiteral("超级按钮_换源"));
    ASSERT_NE(switchButton, nullptr);
    EXPECT_TRUE(switchButton->isVisibleTo(player));
    QTest::mouseClick(switchButton, Qt::LeftButton);
    auto* sources = player->findChild<QListWidget*>(QStringLiteral("换源来源"));
    ASSERT_NE(sources, nullptr);
    ASSERT_TRUE(sources->isVisible());
    int backup = -1;
    for (int i = 0; i < sources->count(); ++i) {
        EXPECT_NE(sources->item(i)->text(), playingSource) << "the source playing is not offered";
        if (sources->item(i)->text() == QStringLiteral("栗子备用")) backup = i;
    }
    ASSERT_GE(backup, 0);

    QSignalSpy listed(player->Switcher(), &player::gui::SourceSwitch::linesShown);
    QTest::mouseClick(sources->viewport(), Qt::LeftButton, {},
                      sources->visualItemRect(sources->item(backup)).center());
    ASSERT_TRUE(listed.wait(kDetailTimeoutMs));
    auto* lines = player->findChild<QListWidget*>(QStringLiteral("换源线路"));
    ASSERT_EQ(lines->count(), 3);
    EXPECT_EQ(lines->item(0)->text(), QStringLiteral("备用m3u8"));
    EXPECT_EQ(lines->currentRow(), 0) << "the line holding the same episode";

    QPointer<player::gui::PlayerWindow> old = player;
    QTest::mouseClick(lines->viewport(), Qt::LeftButton, {},
                      lines->visualItemRect(lines->item(0)).center());
    ASSERT_TRUE(WaitUntil([&] { return old.isNull(); }, 5000)) << "the old player gives way";
    player::gui::PlayerWindow* next = window->Player().Window();
    ASSERT_NE(next, nullptr);
    const player::HandOver& hand = next->Model().Hand();
    EXPECT_EQ(Q(hand.source), QStringLiteral("栗子备用"));
    EXPECT_EQ(Q(hand.currentPlatform), QStringLiteral("备用m3u8"));
    ASSERT_TRUE(next->Model().SelectedRow().has_value());
    EXPECT_EQ(Q(next->Model().Rows()[static_cast<std::size_t>(*next->Model().SelectedRow())].label),
              label);
    // Its other sources now hold the one left, first.
    ASSERT_EQ(hand.otherSources.size(), 3u);
    EXPECT_EQ(Q(hand.otherSources.front().source), playingSource);

    // "换下一个来源", as the failure panel offers it: the next source's same episode plays.
    const QString label2 =
        Q(next->Model().Rows()[static_cast<std::size_t>(*next->Model().SelectedRow())].label);
    QPointer<player::gui::PlayerWindow> second = next;
    ASSERT_TRUE(next->Switcher()->PlayNextSource());
    ASSERT_TRUE(WaitUntil([&] { return second.isNull(); }, kDetailTimeoutMs))
        << "the next source plays";
    player::gui::PlayerWindow* third = window->Player().Window();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Q(third->Model().Hand().source), playingSource);
    ASSERT_TRUE(third->Model().SelectedRow().has_value());
    EXPECT_EQ(
        Q(third->Model().Rows()[static_cast<std::size_t>(*third->Model().SelectedRow())].label),
        label2);
}

// What the player tells of an episode goes to the source's record: a play once the picture
// moves, a failure when the episode cannot be played, each for the source of the line
// playing and for it alone.
TEST_F(GroupedResultsTest, AnEpisodePlayedOrFailedIsRecordedForItsSource) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    List()->setCurrentItem(RowStartingWith(QStringLiteral("星河长歌")));
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    ASSERT_EQ(Choice()->count(), 4);
    const search::SourceHealth traditional = Health("栗子繁體"), own = Health("自家采集"),
                               backup = Health("栗子备用");

    // 栗子备用's m3u8 line plays the sample web's stream.
    ASSERT_TRUE(Choice()->itemText(2).startsWith(QStringLiteral("栗子备用 · ")));
    player::gui::PlayerWindow* player = PlayFirstEpisodeOf(2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Q(player->Model().Hand().source), QStringLiteral("栗子备用"));
    ASSERT_TRUE(WaitUntil([&] { return Health("栗子备用").played == backup.played + 1; }, 20000))
        << "no play recorded for 栗子备用";
    Idle(3500);  // the next position saves tell no second play
    EXPECT_EQ(Health("栗子备用").played, backup.played + 1);
    EXPECT_EQ(Health("栗子备用").failedPlays, backup.failedPlays);
    EXPECT_EQ(Health("栗子繁體").played, traditional.played);

    // 自家采集's line points at a port where nothing answers.
    ASSERT_TRUE(Choice()->itemText(3).startsWith(QStringLiteral("自家采集 · ")));
    player = PlayFirstEpisodeOf(3);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Q(player->Model().Hand().source), QStringLiteral("自家采集"));
    ASSERT_TRUE(WaitUntil(
        [&] { return player->FailureText().startsWith(QStringLiteral("播放失败：")); }, 30000));
    EXPECT_TRUE(
        WaitUntil([&] { return Health("自家采集").failedPlays == own.failedPlays + 1; }, 5000));
    EXPECT_EQ(Health("自家采集").played, own.played);
    EXPECT_EQ(Health("栗子备用").failedPlays, backup.failedPlays);
    EXPECT_EQ(Health("栗子备用").played, backup.played + 1);
}

}  // namespace
}  // namespace guitest
