// The player window's native player offscreen (mpv's software renderer) against streams on
// loopback: failures told in the play area and on stderr, the player's keys wherever the
// focus is, the next episode at the end, volume and speed kept for the next window, a
// page that cannot load told in Chinese, 换下一条线路, and a stall told while it lasts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "history/player_listener.h"
#include "history/record_keeper.h"
#include "player/gui/native_player.h"
#include "player/gui/player_host.h"
#include "player/gui/player_window.h"
#include "player/play_preferences.h"
#include "sampleweb/sample_web.h"
#include "sampleweb/test_streams.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "support/recording_services.h"
#include "support/scratch_folder.h"

namespace {

using guitest::Gbk;
using guitest::WaitUntil;
using player::gui::PlayerHost;
using player::gui::PlayerWindow;

// Drives a player window from the list selection to the video. Open packs GBK episode text, one
// "label$address" line per episode, into a hand-over and lets the host build the window. Select
// then makes a row current, which starts playback, and the tests poll with WaitUntil because the
// player and the network report back through the event loop. The helpers dereference the current
// window, so Open has to come first, and a later Open makes them look at the new window. Each test
// uses its own sample web, services and host.
class NativePlayerTest : public ::testing::Test {
protected:
    // Runs once before the first test, because the widgets made later need an application object
    // and Qt allows one per process.
    static void SetUpTestSuite() { guitest::EnsureApplication(); }

    void SetUp() override {
        // The host is built on a reference to these services, so they are made first and outlive
        // it. The callback hands control to Qt's event loop.
        services = std::make_unique<testsupport::RecordingServices>(
            web.Root() + "/probe", [] { QCoreApplication::processEvents(); });
        host = std::make_unique<PlayerHost>(*services, Gbk(web.Root().c_str()), [] {});
    }
    // The host goes while the services and the sample web it was built on still exist. Members
    // declared later are destroyed first, so the order would hold anyway; this makes the end of
    // the window explicit.
    void TearDown() override { host.reset(); }

    // The sample web's 4 s stream (two 2 s segments).
    std::string Stream() const { return web.Root() + "/media/hls/ep01/index.m3u8"; }

    // No advert picture (no BFYGG): a native episode then plays at once.
    PlayerWindow* Open(const char* platform, const std::string& episodes, const Text& config = "") {
        // The hand-over carries GBK bytes while the literals here are UTF-8, hence the Gbk calls.
        // A platform name that PlaySourceNamed does not know leaves the episode texts empty, and
        // the window is opened all the same.
        player::HandOver handOver;
        handOver.currentPlatform = Gbk(platform);
        handOver.currentTitle = Gbk("示例影片");
        if (const auto source = search::PlaySourceNamed(handOver.currentPlatform))
            search::EpisodesOf(handOver.episodeTexts, *source) = Gbk(episodes.c_str());
        window = host->Open(handOver, config);
        return window;
    }

    QTreeWidget* List() const {
        return window->findChild<QTreeWidget*>(QStringLiteral("超级列表框_集数"));
    }
    // Making a row current is what starts it. Qt signals a change only when the current item
    // differs, so selecting the row that is already current starts nothing again.
    void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    // Gives -1 when no row is current, which differs from row 0.
    int Current() const { return List()->indexOfTopLevelItem(List()->currentItem()); }
    QLabel* FailureLabel() const {
        return window->findChild<QLabel*>(QStringLiteral("标签_播放失败"));
    }
    // A position beyond 0.2 s shows that the clock has moved, not merely that a file was opened.
    // The null check lets it be polled before there is a native player.
    bool Playing() const { return window->Native() && window->Native()->Position() > 0.2; }
    // Sends the key to the list, which has its own use for arrows and page keys. A test that
    // passes this way shows that the player gets them first.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(List(), key, modifiers);
    }

    sampleweb::SampleWeb web;
    std::unique_ptr<testsupport::RecordingServices> services;
    std::unique_ptr<PlayerHost> host;
    // Becomes null when the window is deleted, so a test can tell a replaced window from a living
    // one.
    QPointer<PlayerWindow> window;
};

TEST_F(NativePlayerTest, EachFailureIsToldInThePlayAreaWithWhatCanBeDone) {
    testsupport::LoopbackServer server;
    server.Route("/gone/index.m3u8", testsupport::Reply::Http("404 Not Found"));
    server.Route("/gone.mp4", testsupport::Reply::Http("404 Not Found"));
    // The request succeeds and the type claims a video, but the body is 4000 letters. The failure
    // therefore arises in decoding and must not be told as a server error.
    server.Route("/text.mp4", testsupport::Reply::Http("200 OK", {"Content-Type: video/mp4"},
                                                       std::string(4000, 'x')));
    // Nothing listens on this port, so the connection itself fails and there is no HTTP status to
    // report.
    const std::string silent = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    struct Case {
        std::string address;
        QString told;
    };
    // The same 404 is worded differently for a playlist and for a plain file, and a dead server is
    // worded alike for both. The texts are compared as beginnings, so further advice may follow
    // them.
    const std::vector<Case> cases = {
        {server.Url("/gone/index.m3u8"), QStringLiteral("播放失败：HTTP 404")},
        {server.Url("/gone.mp4"), QStringLiteral("播放失败：服务器返回 HTTP 404")},
        {server.Url("/text.mp4"), QStringLiteral("播放失败：视频无法解码")},
        {silent + "/index.m3u8", QStringLiteral("播放失败：视频地址没有应答")},
        {silent + "/a.mp4", QStringLiteral("播放失败：视频地址没有应答")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The first row fails and the second is a stream that plays, so each case also shows that
        // a failure does not block the next episode.
        Open("m3u8", "第01集$" + c.address + "\r\n第02集$" + Stream() + "\r\n");
        Select(0);
        ASSERT_TRUE(WaitUntil([&] { return FailureLabel()->isVisible(); }, 30000));
        EXPECT_TRUE(FailureLabel()->text().startsWith(c.told))
            << FailureLabel()->text().toStdString();
        // A screen reader gets the same words as the eye, and FailureText gives them to the
        // callers.
        EXPECT_EQ(FailureLabel()->accessibleName(), FailureLabel()->text());
        EXPECT_EQ(window->FailureText(), FailureLabel()->text());
        auto* retry = window->findChild<QPushButton*>(QStringLiteral("按钮_重试"));
        auto* nextLine = window->findChild<QPushButton*>(QStringLiteral("按钮_换下一条线路"));
        auto* nextEpisode = window->findChild<QPushButton*>(QStringLiteral("按钮_下一集"));
        EXPECT_TRUE(retry->isVisible());
        EXPECT_FALSE(nextLine->isEnabled()) << "a platform's episodes have no other line";
        ASSERT_TRUE(nextEpisode->isVisible());
        // The next episode plays, and the failure goes.
        QTest::mouseClick(nextEpisode, Qt::LeftButton);
        // The click is handled before mouseClick returns, so the row has moved on already; only
        // the playback needs waiting for.
        EXPECT_EQ(Current(), 1);
        EXPECT_TRUE(WaitUntil([&] { return Playing(); }, 20000));
        EXPECT_FALSE(FailureLabel()->isVisible());
    }
}

TEST_F(NativePlayerTest, APageThatCannotLoadIsToldInChineseNotByTheEnginesPage) {
    // The server answers with an HTML body of its own. The engine could show that page as if it
    // had loaded, so the window has to look at the status.
    testsupport::LoopbackServer parse;
    parse.Route("/gone/?url=https://v.qq.example/x/1.html",
                testsupport::Reply::Http("404 Not Found", {"Content-Type: text/html"},
                                         "<html><body>gone</body></html>"));
    // The prefix ends in "url=" and the episode's address is appended to it, here on a port where
    // nothing listens.
    const std::string dead =
        "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort()) + "/jx/?url=";
    struct Case {
        std::string prefix;
        QString told;
    };
    const std::vector<Case> cases = {
        {dead, QStringLiteral("播放失败：页面无法打开（连不上）")},
        {parse.Url("/gone/?url="), QStringLiteral("播放失败：页面无法打开（HTTP 404）")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefix);
        // The configuration holds a single entry: JX1 names the first parse prefix and "#" ends
        // it. With no advert in it, the page is loaded without a picture before it.
        Open("腾讯", "第01集$https://v.qq.example/x/1.html\r\n", "JX1" + c.prefix + "#");
        Select(0);
        ASSERT_TRUE(WaitUntil([&] { return FailureLabel()->isVisible(); }, 30000));
        EXPECT_TRUE(FailureLabel()->text().startsWith(c.told))
            << FailureLabel()->text().toStdString();
        EXPECT_FALSE(window->Native()->Active()) << "a page plays in no native player";
    }
}

TEST_F(NativePlayerTest, KeysWorkWhereverTheFocusIsAndVolumeAndSpeedAreKept) {
    const testsupport::ScratchFolder folder("native-keys");
    const auto ini = folder / "lizhou.ini";
    // The file is named before the window opens, so that the window's changes are kept in it.
    host->KeepPreferences(ini);
    Open("m3u8", "第01集$" + Stream() + "\r\n第02集$" + Stream() + "\r\n");
    window->show();
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return Playing(); }, 20000)) << window->FailureText().toStdString();
    EXPECT_TRUE(window->findChild<QWidget*>(QStringLiteral("图片框_广告"))->isHidden())
        << "an advert without a picture is not shown before a native episode";
    List()->setFocus();  // the focus on the list: its arrow keys are the player's now

    Press(Qt::Key_Space);
    // The pause is polled because the player confirms it later than the key press returns. The
    // second wait makes sure it runs again before the next keys.
    EXPECT_TRUE(WaitUntil([&] { return window->Native()->Paused(); }, 3000));
    Press(Qt::Key_Space);
    EXPECT_TRUE(WaitUntil([&] { return !window->Native()->Paused(); }, 3000));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_BracketRight);
    // Two presses of Down and one of "]" end at volume 90 and speed 1.25. The third value is the
    // switch for going on to the next episode, which no key here touched.
    EXPECT_EQ(window->Native()->Preferences(), (player::PlayPreferences{90, 1.25, true}));
    EXPECT_EQ(Current(), 0) << "the arrows moved no row";

    // F goes to full screen, Esc back to where the window was.
    window->move(120, 90);
    // The window stood at x = 120 just before, so x = 0 can only come from full screen.
    Press(Qt::Key_F);
    EXPECT_EQ(window->x(), 0);
    Press(Qt::Key_Escape);
    EXPECT_EQ(window->pos(), QPoint(120, 90));

    // Page Down and Page Up step through the episodes, one row each, and the row has changed by
    // the time the key press returns.
    Press(Qt::Key_PageDown);
    EXPECT_EQ(Current(), 1);
    Press(Qt::Key_PageUp);
    EXPECT_EQ(Current(), 0);

    // The next window, and the next run, start with them.
    EXPECT_EQ(player::LoadPlayPreferences(ini), (player::PlayPreferences{90, 1.25, true}));
    // This replaces the window. The new one has had no key pressed, so its values can only have
    // been carried over.
    Open("m3u8", "第01集$" + Stream() + "\r\n");
    Select(0);
    ASSERT_NE(window->Native(), nullptr);
    EXPECT_EQ(window->Native()->Preferences(), (player::PlayPreferences{90, 1.25, true}));
    std::filesystem::remove(ini);
}

TEST_F(NativePlayerTest, TheNextEpisodeStartsByItselfAfterANotice) {
    Open("m3u8", "第01集$" + Stream() + "\r\n第02集$" + Stream() + "\r\n");
    Select(0);
    auto* notice = window->findChild<QLabel*>(QStringLiteral("标签_提示"));
    bool noticed = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The notice is there for a limited time, so one sighting is remembered across the
            // polls. isVisibleTo asks about the label within its window and does not depend on the
            // window itself being shown.
            noticed = noticed || (notice->isVisibleTo(window) &&
                                  notice->text() == QStringLiteral("即将播放下一集"));
            return Current() == 1;
        },
        30000));
    EXPECT_TRUE(noticed);
    EXPECT_TRUE(WaitUntil([&] { return Playing(); }, 20000));

    // Switched off, the end stays the end.
    window->UsePreferences({100, 1.0, false});
    // Row 1 is current by now, so selecting row 0 is a real change and starts the first episode
    // again.
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return Playing(); }, 20000));
    ASSERT_TRUE(WaitUntil([&] { return !window->Native()->Active(); }, 30000));
    // Half a second past the end gives an unwanted step to the next row time to happen; without it
    // the check would pass too early.
    guitest::Idle(500);
    EXPECT_EQ(Current(), 0);
}

TEST_F(NativePlayerTest, NextLineOpensTheTitlesNextLineOnTheSameEpisode) {
    testsupport::LoopbackServer server;
    server.Route("/a/1.m3u8", testsupport::Reply::Http("404 Not Found"));
    // Both lines have the same single episode. Line A answers 404 and line B plays, so playback at
    // the end proves the change of line.
    const std::vector<search::PlayLine> lines = {{"A", {{"1", server.Url("/a/1.m3u8")}}},
                                                 {"B", {{"1", Stream()}}}};
    player::HandOver handOver;
    handOver.currentPlatform = "A";
    handOver.currentTitle = Gbk("示例影片");
    // The opened line is handed over together with all the lines and its index, 0. That is what
    // enables the button here, while a platform's episodes leave it disabled.
    handOver.line = player::LineHandOver(lines[0], {}, lines, 0);
    window = host->Open(handOver, "");
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return FailureLabel()->isVisible(); }, 30000));
    auto* nextLine = window->findChild<QPushButton*>(QStringLiteral("按钮_换下一条线路"));
    ASSERT_TRUE(nextLine->isEnabled());
    QTest::mouseClick(nextLine, Qt::LeftButton);
    ASSERT_TRUE(WaitUntil(
        [&] {
            // The change of line opens another window, so the host is asked for its current one,
            // which may be none for a moment. The old pointer could not show the new title.
            return host->Window() &&
                   host->Window()->windowTitle().contains(QStringLiteral("『来自B』"));
        },
        5000));
    window = host->Window();
    // Nothing was selected in the new window by the test: the episode was carried over from the
    // old one.
    EXPECT_EQ(Current(), 0);
    EXPECT_TRUE(WaitUntil([&] { return Playing(); }, 20000)) << window->FailureText().toStdString();
}

TEST_F(NativePlayerTest, SkipMarksSetAtThePositionHoldForEveryEpisodeOfTheTitle) {
    const testsupport::ScratchFolder folder("skip");
    const auto db = folder / "lizhou.db";
    history::RecordKeeper keeper(db, {});
    host->KeepHistory(history::PlayerListeners(keeper));
    // The three addresses differ only in their query, so the episodes are distinct although each
    // names the same playlist.
    const std::string episodes = "第01集$" + Stream() + "\r\n第02集$" + Stream() +
                                 "?ep=2\r\n第03集$" + Stream() + "?ep=3\r\n";
    Open("m3u8", episodes);
    // Going on by itself is switched off, so the window stays on the first episode while the mark
    // is set.
    window->UsePreferences({100, 1.0, false});
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return window->Native()->Position() >= 1.0; }, 20000));
    Press(Qt::Key_I);  // the intro ends here
    // Read after the key press, so it may lie a little past the mark that was set. The check
    // further down leaves half a second for that.
    const double introEnd = window->Native()->Position();
    auto* notice = window->findChild<QLabel*>(QStringLiteral("标签_提示"));
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("片头设在 ")))
        << notice->text().toStdString();

    // Another window on the title: its episodes start after the intro.
    Open("m3u8", episodes);
    window->UsePreferences({100, 1.0, true});
    // Connected before the row is selected, so that the earliest positions are caught too. Polling
    // alone could miss a short piece of the intro.
    std::vector<double> positions;
    QObject::connect(window->Native(), &player::gui::NativePlayer::positionChanged,
                     [&](double seconds) { positions.push_back(seconds); });
    Select(1);
    ASSERT_TRUE(WaitUntil([&] { return window->Native()->Position() >= introEnd; }, 20000));
    double before = 0;
    // Looks for positions inside the intro. With the intro ending at 1.1 s, 0.3 would count as
    // played through; 0 is a player not yet started, and 0.7 lies within the half second of
    // tolerance.
    for (double seconds : positions)
        if (seconds > 0.05 && seconds < introEnd - 0.5) before = seconds;
    std::string seen;
    for (double seconds : positions) seen += " " + std::to_string(seconds);
    EXPECT_EQ(before, 0) << "it played through the intro:" << seen << " intro " << introEnd;

    // The outro starts at 3 s: the episode ends there and the next one starts.
    ASSERT_TRUE(WaitUntil(
        [&] { return window->Native()->Position() >= 2.0 && window->Native()->Position() < 3.0; },
        20000));
    Press(Qt::Key_O);
    ASSERT_TRUE(WaitUntil([&] { return Current() == 2; }, 20000));
    host.reset();  // its window records the close into the keeper: it goes before the keeper
    keeper.Drain();
    std::filesystem::remove(db);
}

TEST_F(NativePlayerTest, AMasterPlaylistOffersItsQualitiesTheHighestFirstAndChosen) {
    Open("m3u8", "第01集$" + web.Root() + "/streams/master/master.m3u8\r\n");
    Select(0);
    ASSERT_TRUE(WaitUntil([&] { return Playing(); }, 20000)) << window->FailureText().toStdString();
    auto* quality = window->findChild<QComboBox*>(QStringLiteral("组合框_清晰度"));
    ASSERT_NE(quality, nullptr);
    EXPECT_FALSE(quality->isHidden());
    ASSERT_EQ(quality->count(), 3);
    EXPECT_EQ(quality->currentIndex(), 0);
    EXPECT_EQ(quality->itemText(0), QStringLiteral("270p"));
    // Another quality goes on from where it was.
    const double at = window->Native()->Position();
    // The signal is emitted by hand as if the user had picked the third entry. Emitting it does
    // not move the box, so index 2 at the end was set by the window.
    emit quality->activated(2);
    ASSERT_TRUE(WaitUntil(
        [&] { return window->Native()->Showing() && window->Native()->Position() >= at; }, 20000))
        << window->FailureText().toStdString();
    EXPECT_EQ(quality->currentIndex(), 2);
}

TEST_F(NativePlayerTest, AStallSaysHowFullTheBufferIsUntilThePictureMovesOn) {
    // The stream's second segment comes at some 20 KB/s, well below its own rate: the
    // picture waits for it after two seconds.
    const std::string slow = sampleweb::ReadStreamFile("h264-ts/seg1.ts").value_or("");
    ASSERT_FALSE(slow.empty());
    // The complete reply, headers and body, as bytes. Its size less that of the segment is the
    // length of the headers, which is passed on below.
    const std::string whole =
        testsupport::Reply::Http("200 OK", {"Content-Type: video/mp2t"}, slow).bytes;
    testsupport::LoopbackServer server;
    // 2000 bytes every 100 ms make 20,000 bytes a second. Only this segment is slow; the playlist
    // takes its neighbours from the sample web by absolute address.
    server.Route("/stall/seg1.ts",
                 testsupport::Reply::Trickled(whole, std::chrono::milliseconds(100), 2000,
                                              whole.size() - slow.size()));
    const std::string streams = web.Root() + "/streams/h264-ts/";
    server.Route("/stall/index.m3u8",
                 testsupport::Reply::Http(
                     "200 OK", {"Content-Type: application/vnd.apple.mpegurl"},
                     "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n"
                     "#EXTINF:2.0,\n" +
                         streams + "seg0.ts\n#EXTINF:2.0,\n" + server.Url("/stall/seg1.ts") +
                         "\n#EXTINF:2.0,\n" + streams + "seg2.ts\n#EXT-X-ENDLIST\n"));
    Open("m3u8", "第01集$" + server.Url("/stall/index.m3u8") + "\r\n");
    Select(0);
    auto* buffering = window->findChild<QLabel*>(QStringLiteral("标签_缓冲"));
    ASSERT_NE(buffering, nullptr);
    const QRegularExpression told(QStringLiteral("^正在缓冲…(\\d{1,3})%$"));
    QStringList seen;
    ASSERT_TRUE(WaitUntil(
        [&] {
            // Collects each different text once while polling. The wait ends when a text was seen
            // and the picture has started as well.
            if (buffering->isVisibleTo(window) && !seen.contains(buffering->text()))
                seen << buffering->text();
            return !seen.isEmpty() && Playing();
        },
        20000))
        << window->FailureText().toStdString();
    for (const QString& text : seen) {
        const auto match = told.match(text);
        ASSERT_TRUE(match.hasMatch()) << text.toStdString();
        // Three digits would also match 999, so the number itself is checked.
        EXPECT_LE(match.captured(1).toInt(), 100);
    }
    EXPECT_EQ(buffering->accessibleName(), buffering->text());

    // Once the segment is there the picture moves on and the text goes.
    ASSERT_TRUE(WaitUntil([&] { return window->Native()->Position() >= 3.0; }, 20000))
        << window->FailureText().toStdString();
    // A position of 3 s lies inside the slow segment, which covers 2 s to 4 s. It has therefore
    // been received and played, and neither text may be left.
    EXPECT_FALSE(buffering->isVisibleTo(window));
    EXPECT_FALSE(FailureLabel()->isVisible());
}

}  // namespace
