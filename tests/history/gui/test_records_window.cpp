// The watch history and the favourites in the real windows, offscreen against the sample
// web, on a real lizhou.db in the test's folder: an episode played in the native player is
// recorded with its position and resumes there after a restart; 收藏 from the result
// list's menu and under the details; the 记录 window's buttons; 10,000 entries.
#include <SQLiteCpp/Database.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTableView>
#include <QTreeWidget>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <fstream>
#include <memory>
#include <optional>

#include "history/database.h"
#include "history/gui/records_hub.h"
#include "history/history_fixture.h"
#include "history/record_store.h"
#include "history/watch_recorder.h"
#include "player/gui/native_player.h"
#include "player/gui/player_host.h"
#include "player/gui/player_window.h"
#include "search/gui/result_details.h"
#include "search/gui/search_page.h"
#include "support/gui/side_windows_fixture.h"

namespace guitest {
namespace {

constexpr int kDetailTimeoutMs = 10000;
// Offscreen, the web engine takes about 20 s to move the first picture of a stream, and a
// resumed stream moves only after that, then seeks: 40 s measured alone, more on a busy
// machine. A resume that never comes still fails, only later.
constexpr int kPlayTimeoutMs = 90000;

class RecordsWindowTest : public SideWindowsTest {
protected:
    void SetUp() override {
        databaseFile = std::filesystem::path(folder.path().toStdString()) / "lizhou.db";
    }

    QTreeWidgetItem* SelectSite(const char* site) {
        auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
        const auto rows = list->findItems(QString::fromUtf8(site), Qt::MatchExactly, 2);
        EXPECT_FALSE(rows.isEmpty()) << site;
        if (rows.isEmpty()) return nullptr;
        QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
        list->setCurrentItem(rows.front());
        EXPECT_TRUE(shown.wait(kDetailTimeoutMs));
        return rows.front();
    }

    history::gui::RecordsWindow* OpenRecords() {
        QWidget* settingsWindow = Choose(1, QStringLiteral("SettingsWindow"));
        if (!settingsWindow) return nullptr;
        auto* button = settingsWindow->findChild<QPushButton*>(QStringLiteral("记录"));
        EXPECT_NE(button, nullptr);
        if (!button) return nullptr;
        EXPECT_EQ(button->geometry(), QRect(117, 226, 78, 28));
        QTest::mouseClick(button, Qt::LeftButton);
        auto* records = window->Records().Window();
        EXPECT_NE(records, nullptr);
        if (records) {
            QSignalSpy shown(records, &history::gui::RecordsWindow::listsShown);
            EXPECT_TRUE(shown.count() > 0 || shown.wait(5000));
            EXPECT_TRUE(records->isVisible());
        }
        WaitUntil([] { return Shown(QStringLiteral("SettingsWindow")) == nullptr; }, 2000);
        EXPECT_EQ(Shown(QStringLiteral("SettingsWindow")), nullptr);
        // The settings window gives the main window back once it is gone.
        EXPECT_TRUE(WaitUntil([&] { return window->isEnabled(); }, 5000));
        return records;
    }

    std::vector<history::WatchEntry> StoredWatches() {
        window->Records().Keeper().Drain();
        auto opened = history::OpenForReading(databaseFile);
        return opened.db ? history::ReadWatches(*opened.db) : std::vector<history::WatchEntry>{};
    }
    std::vector<history::Favourite> StoredFavourites() {
        window->Records().Keeper().Drain();
        auto opened = history::OpenForReading(databaseFile);
        return opened.db ? history::ReadFavourites(*opened.db) : std::vector<history::Favourite>{};
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<player::gui::PlayerWindow*>(widget)) delete widget;
    }
};

TEST_F(RecordsWindowTest, PlayedEpisodeIsRecordedAndResumesAtItsPositionAfterARestart) {
    StartWindow();
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    QTreeWidgetItem* row = SelectSite("极速云");
    ASSERT_NE(row, nullptr);
    const QString title = row->text(1);
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_m3u8")), Qt::LeftButton);
    player::gui::PlayerWindow* player = window->Player().Window();
    ASSERT_NE(player, nullptr);
    // The clip is short: it must not run on into the next episode.
    player->UsePreferences({100, 1.0, false});
    auto* episodes = player->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
    episodes->setCurrentItem(episodes->topLevelItem(1));
    ASSERT_TRUE(WaitUntil([&] { return player->Native() && player->Native()->Position() > 0; },
                          kPlayTimeoutMs))
        << player->FailureText().toStdString();

    // Recorded at once, the position after the next read.
    auto entries = StoredWatches();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Q(entries[0].title), title);
    EXPECT_EQ(Q(entries[0].source), QStringLiteral("极速云"));
    EXPECT_EQ(entries[0].platform, "m3u8");
    EXPECT_EQ(Q(entries[0].episodeLabel), episodes->topLevelItem(1)->text(0));
    EXPECT_EQ(Q(entries[0].episodeAddress), episodes->topLevelItem(1)->text(1));
    EXPECT_EQ(entries[0].detailAddress, window->Details()->Model().Address());
    // Far enough in that a start from 0 would not pass for a resume, and paused there, short
    // of the clip's end (a finished episode resumes from its start).
    ASSERT_TRUE(WaitUntil([&] { return player->Native()->Position() >= 1.5; }, kPlayTimeoutMs));
    QTest::keyClick(player, Qt::Key_Space);
    ASSERT_TRUE(WaitUntil([&] { return player->Native()->Paused(); }, 5000));
    Idle(3500);
    ASSERT_GT(StoredWatches().at(0).position.value_or(0), 0);
    // Closing the player saves the position it has.
    const double played = player->Native()->Position();
    ASSERT_GT(played, 0);
    QTest::mouseClick(player->findChild<QPushButton*>(QStringLiteral("超级按钮1")), Qt::LeftButton);
    Idle(100);
    const double saved = *StoredWatches().at(0).position;
    EXPECT_GT(saved, 0);
    EXPECT_LE(saved, 4.1);  // the sample clip's length
    // Where the page was at the close, not a reading seconds old.
    EXPECT_NEAR(saved, played, 0.3);

    // The program starts again on the same file.
    window.reset();
    StartWindow();
    auto* records = OpenRecords();
    ASSERT_NE(records, nullptr);
    auto* list = records->findChild<QTableView*>(QStringLiteral("列表_观看历史"));
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), title);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), QStringLiteral("极速云"));
    EXPECT_TRUE(list->model()->index(0, 2).data().toString().startsWith(QStringLiteral("m3u8 ")));
    list->selectRow(0);
    // docs/screenshot-records.png comes from here.
    records->grab().save(QStringLiteral("screenshot-records.png"));
    QSignalSpy resumedSignal(records, &history::gui::RecordsWindow::resumed);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("按钮_继续播放")),
                      Qt::LeftButton);
    ASSERT_TRUE(resumedSignal.wait(5000));  // the entry is read again first
    player = window->Player().Window();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(records->isVisible()) << "not left behind the main window";
    auto* resumedList = player->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
    EXPECT_EQ(resumedList->topLevelItemCount(), 3);  // the whole list again
    EXPECT_EQ(resumedList->currentItem(), resumedList->topLevelItem(1));
    // It goes on from where it was: the first position it reports is the saved one (a
    // start from 0 would report the positions on the way there).
    ASSERT_NE(player->Native(), nullptr);
    std::vector<double> positions;
    QObject::connect(player->Native(), &player::gui::NativePlayer::positionChanged,
                     [&](double seconds) { positions.push_back(seconds); });
    ASSERT_TRUE(
        WaitUntil([&] { return !positions.empty() && positions.back() > 0; }, kPlayTimeoutMs))
        << player->FailureText().toStdString();
    double first = 0;
    for (double seconds : positions)
        if (seconds > 0) {
            first = seconds;
            break;
        }
    EXPECT_GE(first, saved - 0.5) << "saved " << saved;
}

TEST_F(RecordsWindowTest, FavouritesFromTheRowMenuAndTheDetailsOpenTheDetailsAgain) {
    StartWindow();
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    QTreeWidgetItem* first = SelectSite("极速云");
    ASSERT_NE(first, nullptr);
    // 收藏 under the details: the cover address is known.
    auto* favourite = Find<QPushButton>(QStringLiteral("超级按钮_收藏"));
    ASSERT_TRUE(favourite->isEnabled());
    QTest::mouseClick(favourite, Qt::LeftButton);
    EXPECT_EQ(
        Find<QLabel>(QStringLiteral("透明标签_状态"))->text(),
        QStringLiteral("已加入收藏：") + first->text(1) + QStringLiteral("（设置 → 记录 → 收藏）"))
        << "a sign that it worked";
    // 收藏 in the row menu of another row.
    QTreeWidgetItem* second = SelectSite("速度牛");
    ASSERT_NE(second, nullptr);
    auto* menu = window->SearchPage()->findChild<QMenu*>(QStringLiteral("菜单_结果"));
    ASSERT_NE(menu, nullptr);
    emit list->customContextMenuRequested(list->visualItemRect(second).center());
    ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }, 2000));
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), QStringLiteral("收藏"));
    menu->actions().front()->trigger();
    menu->hide();

    const auto favourites = StoredFavourites();
    ASSERT_EQ(favourites.size(), 2u);
    EXPECT_EQ(Q(favourites[0].source), QStringLiteral("速度牛"));
    EXPECT_EQ(Q(favourites[1].source), QStringLiteral("极速云"));
    EXPECT_EQ(Q(favourites[1].title), first->text(1));
    EXPECT_FALSE(favourites[1].coverAddress.empty());
    EXPECT_FALSE(favourites[1].detailAddress.empty());

    // 打开 in the 记录 window: the details of 极速云 again, with a new search's empty list.
    ASSERT_TRUE(SearchAll(QStringLiteral("没有这个词")));
    auto* records = OpenRecords();
    ASSERT_NE(records, nullptr);
    records->findChild<QTabWidget*>(QStringLiteral("选择夹_记录"))->setCurrentIndex(1);
    auto* favouriteList = records->findChild<QTableView*>(QStringLiteral("列表_收藏"));
    ASSERT_EQ(favouriteList->model()->rowCount(), 2);
    favouriteList->selectRow(1);
    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("按钮_打开收藏")),
                      Qt::LeftButton);
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    EXPECT_EQ(window->CurrentSection(), 0);
    EXPECT_TRUE(records->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), records) << "brought along over the main window";
    EXPECT_EQ(window->Details()->Model().Address(), favourites[1].detailAddress);
    EXPECT_EQ(window->Details()->ShownTitle(), favourites[1].title);
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("超级按钮_m3u8"))->isEnabled());

    // 删除 takes the selected one away, at once.
    favouriteList->selectRow(0);
    QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("按钮_删除收藏")),
                      Qt::LeftButton);
    ASSERT_EQ(favouriteList->model()->rowCount(), 1);
    EXPECT_EQ(favouriteList->model()->index(0, 1).data().toString(), QStringLiteral("极速云"));
    EXPECT_EQ(StoredFavourites().size(), 1u);
}

TEST_F(RecordsWindowTest, DeleteAndClearWithAQuestionOverTenThousandEntries) {
    {
        // One transaction for all: the program writes one per entry, which is slow in bulk.
        auto opened = history::OpenForWriting(databaseFile);
        ASSERT_NE(opened.db, nullptr);
        opened.db->exec("BEGIN");
        for (int i = 0; i < 10000; ++i)
            opened.db->exec(
                "INSERT INTO watch (title, source, detail_address, platform, episode_label,"
                " episode_address, watched_at, turn) VALUES ('T" +
                std::to_string(i) + "', 'S', 'http://d', 'mp4', '1', 'http://x/" +
                std::to_string(i) + ".mp4', " + std::to_string(1700000000 + i) + ", " +
                std::to_string(i + 1) + ")");
        opened.db->exec("COMMIT");
    }
    StartWindow();
    auto* records = OpenRecords();
    ASSERT_NE(records, nullptr);
    auto* list = records->findChild<QTableView*>(QStringLiteral("列表_观看历史"));
    ASSERT_EQ(list->model()->rowCount(), 10000);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(),
              QStringLiteral("T9999"));  // newest first
    auto* remove = records->findChild<QPushButton*>(QStringLiteral("按钮_删除历史"));
    auto* clear = records->findChild<QPushButton*>(QStringLiteral("按钮_清空历史"));
    EXPECT_FALSE(remove->isEnabled());  // nothing selected

    // The row goes at once; the list is not read again.
    list->selectRow(1);
    QSignalSpy reloaded(records, &history::gui::RecordsWindow::listsShown);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 9999);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), QStringLiteral("T9997"));
    EXPECT_EQ(StoredWatches().size(), 9999u);
    EXPECT_EQ(reloaded.count(), 0);

    // 否: nothing happens.
    services->confirmAnswer = false;
    QTest::mouseClick(clear, Qt::LeftButton);
    ASSERT_EQ(services->questions.size(), 1u);
    Idle(200);
    EXPECT_EQ(StoredWatches().size(), 9999u);
    // 是: all gone.
    services->confirmAnswer = true;
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_TRUE(StoredWatches().empty());
    EXPECT_FALSE(clear->isEnabled());
}

TEST_F(RecordsWindowTest, BrokenDatabaseIsMovedAsideAndNamedInAMessage) {
    std::ofstream(databaseFile, std::ios::binary) << std::string(2048, 'x');
    StartWindow();
    ASSERT_TRUE(WaitUntil([&] { return !services->messages.empty(); }, 5000));
    const QString text = Q(services->messages.back().text);
    EXPECT_TRUE(text.contains(QString::fromStdString(databaseFile.string() + ".broken-1")))
        << text.toStdString();
    EXPECT_TRUE(std::filesystem::exists(databaseFile.string() + ".broken-1"));
    window->Records().AddFavourite({0, Gbk("甲"), Gbk("速度牛"), "http://d", "", 0});
    EXPECT_EQ(StoredFavourites().size(), 1u);
}

// The 记录 window stays open while the player records (here the same recorder the player
// uses, on the program's keeper): the window follows, and 继续播放 starts from the newest
// position, never from the one the window showed when it opened.
TEST_F(RecordsWindowTest, AnOpenWindowFollowsThePlayerAndResumesFromTheNewestPosition) {
    {
        auto opened = history::OpenForWriting(databaseFile);
        history::RecordStore store(std::move(opened.db), databaseFile);
        auto entry =
            historytest::Episode(Gbk("青石巷"), Gbk("极速云"), Gbk("第01集"), "http://a/1.m3u8");
        ASSERT_TRUE(store.RecordEpisode(entry));
        ASSERT_TRUE(store.SavePosition(entry.title, entry.source, entry.episodeAddress, 10));
        ASSERT_TRUE(store.RecordEpisode(
            historytest::Episode(Gbk("别的"), Gbk("极速云"), "1", "http://b/1.m3u8")));
    }
    services = std::make_unique<testsupport::RecordingServices>("http://127.0.0.1:9/");
    std::vector<history::WatchEntry> resumed;
    history::gui::RecordsHub hub(
        databaseFile, *services,
        {[&](const history::WatchEntry& entry) { resumed.push_back(entry); }, {}});
    auto* records = hub.OpenWindow();
    QSignalSpy shown(records, &history::gui::RecordsWindow::listsShown);
    ASSERT_TRUE(shown.wait(5000));
    auto* list = records->findChild<QTableView*>(QStringLiteral("列表_观看历史"));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(1, 3).data().toString(), QStringLiteral("0:10"));

    // 继续播放 from the window, then the player plays on to 0:18 and closes.
    list->selectRow(1);
    auto* resume = records->findChild<QPushButton*>(QStringLiteral("按钮_继续播放"));
    QSignalSpy resumedSignal(records, &history::gui::RecordsWindow::resumed);
    QTest::mouseClick(resume, Qt::LeftButton);
    ASSERT_TRUE(resumedSignal.wait(5000));
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].position, 10.0);
    {
        history::WatchRecorder recorder(hub.Keeper());
        const player::HandOver handOver = history::ResumeHandOver(resumed[0]);
        recorder.EpisodeStarted(handOver, {resumed[0].episodeLabel, resumed[0].episodeAddress},
                                true);
        for (double at = 10; at <= 18; at += 0.5) recorder.PositionRead(at, 1500);
        recorder.PlayerClosed();
    }
    // The window shows it: moved to the top, at 0:18.
    ASSERT_TRUE(WaitUntil(
        [&] { return list->model()->index(0, 3).data().toString() == QStringLiteral("0:18"); },
        5000))
        << list->model()->index(0, 3).data().toString().toStdString();
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), QStringLiteral("青石巷"));
    EXPECT_EQ(list->model()->rowCount(), 2);

    list->selectRow(0);
    QTest::mouseClick(resume, Qt::LeftButton);
    ASSERT_TRUE(resumedSignal.wait(5000));
    ASSERT_EQ(resumed.size(), 2u);
    EXPECT_EQ(resumed[1].position, 18.0);
    EXPECT_EQ(resumed[1].episodeText,
              Gbk("第01集$http://a/1.m3u8\r\n"));  // the whole list, read again

    // Watched to its end: shown as 看完, resumed from the start.
    {
        history::WatchRecorder recorder(hub.Keeper());
        recorder.EpisodeStarted(history::ResumeHandOver(resumed[1]),
                                {resumed[1].episodeLabel, resumed[1].episodeAddress}, true);
        recorder.PositionRead(1499, 1500);
    }
    ASSERT_TRUE(WaitUntil(
        [&] { return list->model()->index(0, 3).data().toString() == QStringLiteral("看完"); },
        5000));
    list->selectRow(0);
    QTest::mouseClick(resume, Qt::LeftButton);
    ASSERT_TRUE(resumedSignal.wait(5000));
    ASSERT_EQ(resumed.size(), 3u);
    EXPECT_FALSE(resumed[2].position.has_value());
    delete records;
}

// A first start on a fresh home: the settings folder does not exist. No message, the
// database is made, and a favourite of the first run is kept.
TEST_F(RecordsWindowTest, AFirstStartWithoutTheSettingsFolderKeepsItsFavourites) {
    databaseFile = std::filesystem::path(folder.path().toStdString()) / "home" / ".config" /
                   "lizhou" / "lizhou.db";
    StartWindow();
    window->Records().AddFavourite({0, Gbk("甲"), Gbk("速度牛"), "http://d", "", 0});
    EXPECT_EQ(StoredFavourites().size(), 1u);
    Idle(100);
    EXPECT_TRUE(services->messages.empty()) << Q(services->messages.front().text).toStdString();
}

// A file this version may not change (one of a newer version): what it holds is shown,
// and the message says why nothing is saved.
TEST_F(RecordsWindowTest, AFileThatCannotBeWrittenStillShowsItsEntries) {
    {
        auto opened = history::OpenForWriting(databaseFile);
        history::RecordStore store(std::move(opened.db), databaseFile);
        ASSERT_TRUE(store.RecordEpisode(
            historytest::Episode(Gbk("青石巷"), Gbk("极速云"), "1", "http://a/1.m3u8")));
        ASSERT_TRUE(store.AddFavourite({0, Gbk("甲"), Gbk("速度牛"), "http://d", "", 1}));
        opened.db = nullptr;
    }
    {
        SQLite::Database raw(databaseFile.string(), SQLite::OPEN_READWRITE);
        raw.exec("PRAGMA user_version = 999");
    }
    StartWindow();
    auto* records = OpenRecords();
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->findChild<QTableView*>(QStringLiteral("列表_观看历史"))->model()->rowCount(),
              1);
    EXPECT_EQ(records->findChild<QTableView*>(QStringLiteral("列表_收藏"))->model()->rowCount(), 1);
    ASSERT_EQ(services->messages.size(), 1u);
    const QString text = Q(services->messages.front().text);
    EXPECT_TRUE(text.contains(QStringLiteral("较新版本"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("磁盘已满")));
}

}  // namespace
}  // namespace guitest
