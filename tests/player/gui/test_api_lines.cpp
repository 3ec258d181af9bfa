// A collection-API row in the window: its play lines take the place of the twelve source
// buttons (eleven and 更多 past twelve), the first chosen; a line's button opens the player
// on that line; a detail that cannot be read is told in the status text. Real windows
// offscreen, the sample web's 栗子采集 and sources of a loopback server of our own.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

#include "player/gui/player_window.h"
#include "search/gui/result_details.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "widgets/qt_text.h"

namespace guitest {
namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

// The longest Select waits for a row's detail before the test fails.
constexpr int kDetailTimeoutMs = 10000;
// Shared by the JSON sources. A prefix such as /many or /lost in front of it keeps their routes
// apart on the one loopback server.
const std::string kApi = "/api.php/provide/vod/";
// The query as the window sends it, in UTF-8 with three bytes to a character: E6 98 9F, then E6 B2
// B3. The routes are registered under this exact text.
const std::string kSearchQuery = "?ac=videolist&wd=%E6%98%9F%E6%B2%B3";  // 星河

Reply Json(const std::string& body) {
    return Reply::Http("200 OK", {"Content-Type: application/json"}, body);
}

// Fourteen lines: "线1" .. "线14", the last two named by nobody (线路13, 线路14). Line 1 holds
// a share page, a parse page wrapping a platform address and a platform page given as a bare host.
std::string ManyLinesDetail() {
    // Two parallel lists joined by $$$: the name at a place in from belongs to the episodes at the
    // same place in url, so both need the same number of separators.
    std::string from, url;
    for (int line = 1; line <= 14; ++line) {
        if (line > 1) from += "$$$", url += "$$$";
        if (line <= 12) from += "线" + std::to_string(line);
        if (line == 1) {
            url +=
                "第1集$https://share.example/share/abc#第2集$https://jx.example/?url=https://"
                "v.qq.com/x/2.html"
                "#第3集$v.youku.com/v_show/id_3.html";
        } else {
            url += "第1集$http://cdn.example/" + std::to_string(line) + "/index.m3u8";
        }
    }
    return R"({"code":1,"list":[{"vod_id":"m/1+","vod_name":"星河多线","vod_pic":"","vod_play_from":")" +
           from + R"(","vod_play_url":")" + url + R"("}]})";
}

// Each test starts with a finished search for 星河 over the API sources. It selects a hit, which
// loads the detail and sets the line buttons, and then looks at those buttons or at the player
// they open.
class ApiLinesTest : public MainWindowTest {
protected:
    static void SetUpTestSuite() { EnsureApplication(); }

    void SetUp() override {
        // The search answers carry no play fields, so the lines a test sees can only come from the
        // detail request that follows a selection.
        server.Route(
            "/many" + kApi + kSearchQuery,
            Json(
                R"({"code":1,"list":[{"vod_id":"m/1+","vod_name":"星河多线","type_name":"剧"}]})"));
        // The id m/1+ as it must arrive: / as %2F and + as %2B.
        server.Route("/many" + kApi + "?ac=videolist&ids=m%2F1%2B", Json(ManyLinesDetail()));
        server.Route("/lost" + kApi + kSearchQuery,
                     Json(R"({"code":1,"list":[{"vod_id":5,"vod_name":"星河失联"}]})"));
        // The search of this source works and only its detail fails, so the row is there to be
        // selected.
        server.Route("/lost" + kApi + "?ac=videolist&ids=5",
                     Reply::Http("404 Not Found", {}, "<html>404</html>"));
        StartWindow("normal", [this](base::Settings& s) {
            s.siteRoots = {};  // the sixteen sites off: only the API sources answer
            s.apiSites = {{Gbk("栗子采集"), web.Root() + "/api/lizi" + kApi},
                          {Gbk("多线采集"), server.Url("/many" + kApi)},
                          {Gbk("失联采集"), server.Url("/lost" + kApi)}};
        });
        ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    }

    // Finds the row by its exact title in column 1 and returns once its detail was shown. The
    // spy's wait counts only a signal emitted while it runs, so the row must not be the current
    // one already. A failed ASSERT here leaves only this helper; the test goes on.
    void Select(const QString& title) {
        auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
        const auto rows = list->findItems(title, Qt::MatchExactly, 1);
        ASSERT_FALSE(rows.isEmpty()) << title.toStdString();
        QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
        list->setCurrentItem(rows.front());
        ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    }

    // Counted from 1 to 12 as in the widget names, while ChosenLine and Lines count from 0: button
    // n stands for line n - 1.
    QPushButton* LineButton(int n) {
        return Find<QPushButton>(QStringLiteral("线路按钮_%1").arg(n));
    }

    // Opening a line while a player is open must leave one player window, not two. Any other
    // number fails the test and gives null, so callers check the pointer before using it.
    static player::gui::PlayerWindow* OnlyPlayer() {
        std::vector<player::gui::PlayerWindow*> players;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* player = qobject_cast<player::gui::PlayerWindow*>(widget))
                players.push_back(player);
        EXPECT_EQ(players.size(), 1u);
        return players.size() == 1 ? players.front() : nullptr;
    }

    void TearDown() override {
        MainWindowTest::TearDown();
        // Player windows are top-level widgets of their own. One left open would be counted by
        // OnlyPlayer in the next test. The loop walks a returned list, so deleting a window does
        // not disturb it.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<player::gui::PlayerWindow*>(widget)) delete widget;
    }

    // Made anew for each test, so Requests holds nothing from an earlier one.
    LoopbackServer server;
};

TEST_F(ApiLinesTest, TheLinesTakeThePlaceOfTheSourceButtonsAndOpenThePlayerOnTheirEpisodes) {
    Select(QStringLiteral("星河长歌"));  // the sample web's 栗子采集: three named lines
    for (const char* name : {"超级按钮_腾讯", "超级按钮_m3u8", "超级按钮_其他"})
        EXPECT_FALSE(Find<QPushButton>(QString::fromUtf8(name))->isVisible()) << name;
    const QStringList names = {QStringLiteral("栗子m3u8"), QStringLiteral("栗子mp4"),
                               QStringLiteral("腾讯线路")};
    // All twelve line buttons exist whatever the row; those beyond its three lines must be hidden.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(LineButton(n)->isVisible(), n <= 3) << n;
        if (n <= 3) {
            EXPECT_EQ(LineButton(n)->text(), names[n - 1]);
        }
    }
    EXPECT_EQ(window->Details()->ChosenLine(), 0u) << "the first line is chosen";
    // Pictures are saved only when the variable names a folder; the checks do not depend on them.
    if (const char* shots = std::getenv("LIZHOU_SCREENSHOTS"))
        window->grab().save(QString::fromUtf8(shots) + QStringLiteral("/screenshot-api-lines.png"));

    const auto& lines = window->Details()->Model().Lines();
    // The expected mode of each line's first episode, in line order: the m3u8 plays as a native
    // stream, the mp4 directly, the Tencent page through a parse interface.
    const std::vector<player::PlayMode> firstPlays = {
        player::PlayMode::NativeStream, player::PlayMode::Direct, player::PlayMode::ParseInterface};
    for (int n = 1; n <= 3; ++n) {
        // The previous round opened a player, so the main window is brought back to its normal
        // state before the next click.
        window->showNormal();
        QTest::mouseClick(LineButton(n), Qt::LeftButton);
        Idle(50);
        player::gui::PlayerWindow* player = OnlyPlayer();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(window->Details()->ChosenLine(), static_cast<std::size_t>(n - 1));
        const player::HandOver& hand = player->Model().Hand();
        EXPECT_EQ(Q(hand.currentPlatform), names[n - 1]);
        // The line travels in the hand-over with its items; currentPlatform holds only its name.
        ASSERT_TRUE(hand.line.has_value());
        EXPECT_EQ(hand.line->line.items, lines[n - 1].items);
        ASSERT_EQ(player->Model().Rows().size(), lines[n - 1].items.size());
        player::PlayerModel session = player->Model();  // a copy: the window's own plays nothing
        const auto playback = session.SelectRow(0);
        ASSERT_TRUE(playback.has_value());
        EXPECT_EQ(playback->target.mode, firstPlays[n - 1]) << n;
        // Only the Tencent line's episodes go through the interfaces: only it shows their buttons.
        EXPECT_EQ(player->findChild<QWidget*>(QStringLiteral("外形框_遮罩"))->isHidden(), n == 3)
            << n;
        EXPECT_EQ(player->windowTitle(),
                  QStringLiteral("星河长歌『来自") + names[n - 1] + QStringLiteral("』"));
    }
}

TEST_F(ApiLinesTest, PastTwelveLinesElevenButtonsAndAMoreMenuListTheRest) {
    Select(QStringLiteral("星河多线"));
    for (int n = 1; n <= 11; ++n) {
        EXPECT_TRUE(LineButton(n)->isVisible()) << n;
        EXPECT_EQ(LineButton(n)->text(), QStringLiteral("线%1").arg(n));
    }
    // With more than twelve lines the last button stops standing for a line and carries the menu:
    // 11 buttons and 3 entries make up the 14 lines.
    QPushButton* more = LineButton(12);
    EXPECT_TRUE(more->isVisible());
    EXPECT_EQ(more->text(), QStringLiteral("更多"));
    ASSERT_NE(more->menu(), nullptr);
    QStringList rest;
    for (QAction* action : more->menu()->actions()) rest << action->text();
    // A line without a name is called by its place, counted from 1: the two empty fields become
    // 线路13 and 线路14.
    EXPECT_EQ(rest, (QStringList{QStringLiteral("线12"), QStringLiteral("线路13"),
                                 QStringLiteral("线路14")}));
    if (const char* shots = std::getenv("LIZHOU_SCREENSHOTS"))
        window->grab().save(QString::fromUtf8(shots) +
                            QStringLiteral("/screenshot-api-more-lines.png"));

    window->showNormal();
    more->menu()->actions()[1]->trigger();
    Idle(50);
    player::gui::PlayerWindow* player = OnlyPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(Q(player->Model().Hand().currentPlatform), QStringLiteral("线路13"));
    // Entry 1 of the menu follows the eleven buttons and entry 0, so its line index is 11 + 1 =
    // 12, the thirteenth line.
    EXPECT_EQ(window->Details()->ChosenLine(), 12u);
    EXPECT_TRUE(more->menu()->actions()[1]->isChecked());

    // Line 1: a share page, a parse page wrapping a platform address, a bare platform host.
    window->showNormal();
    QTest::mouseClick(LineButton(1), Qt::LeftButton);
    Idle(50);
    player = OnlyPlayer();
    ASSERT_NE(player, nullptr);
    player::PlayerModel session = player->Model();
    // The parse page plays directly although it wraps a platform address, since it is a parse page
    // already. The bare v.youku.com address is known as a platform page even without a scheme.
    const std::vector<player::PlayMode> plays = {player::PlayMode::Direct, player::PlayMode::Direct,
                                                 player::PlayMode::ParseInterface};
    ASSERT_EQ(session.Rows().size(), plays.size());
    for (int row = 0; row < 3; ++row) {
        const auto playback = session.SelectRow(row);
        ASSERT_TRUE(playback.has_value());
        EXPECT_EQ(playback->target.mode, plays[row]) << row;
    }
    // The detail has to be the last request this server got: a player fetching anything from it
    // would take that place and fail the check.
    EXPECT_EQ(server.Requests().back().target, "/many" + kApi + "?ac=videolist&ids=m%2F1%2B")
        << "an id with / and + is percent-encoded in the detail address";
}

TEST_F(ApiLinesTest, ADetailThatCannotBeReadIsToldInTheStatusText) {
    Select(QStringLiteral("星河失联"));
    // The 404 of the /lost detail route is named in the text, unlike an answer that arrives but
    // cannot be understood.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("透明标签_状态"))->text(),
              QStringLiteral("详情读取失败：资源站返回了错误（HTTP 404）。"));
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(LineButton(n)->isVisible()) << n;
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("超级按钮_m3u8"))->isVisible())
        << "no lines: the twelve stay";

    // The next detail that loads takes the failure's text away: the final message is back.
    auto* status = Find<QLabel>(QStringLiteral("透明标签_状态"));
    Select(QStringLiteral("星河长歌"));
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("资源已全部加载完毕")))
        << status->text().toStdString();
    // Makes sure a line button is showing, or the check after the new search would pass with
    // nothing to clear.
    ASSERT_TRUE(LineButton(1)->isVisible());

    // A new search leaves no line button of the last hit, whose row is gone.
    Find<QLineEdit>(QStringLiteral("编辑框_搜索框"))->setText(QStringLiteral("无此片"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_搜全网")), Qt::LeftButton);
    // Checked right after the click, with no wait for results: the buttons have to go when the
    // search starts, not when it ends.
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(LineButton(n)->isVisible()) << n;
}

// The XML flavour in the window: the sample web's 栗子XML (declared GB2312, an older server
// at a script's own address) and a loopback source whose detail is an HTML page.
class XmlLinesTest : public ApiLinesTest {
protected:
    // Replaces the base SetUp without calling it, so the /many and /lost sources do not exist
    // here.
    void SetUp() override {
        const std::string bad = "/bad/inc/api.php";
        server.Route(
            bad + kSearchQuery,
            Reply::Http("200 OK", {"Content-Type: text/xml"},
                        "<rss><list><video><id>9</id><name>星河坏详</name></video></list></rss>"));
        // The detail comes with status 200, so only its body, a page instead of the XML, can make
        // the reading fail.
        server.Route(bad + "?ac=videolist&ids=9",
                     Reply::Http("200 OK", {}, "<html><body>维护中</body></html>"));
        // The path is captured by copy because it is a local of SetUp; web and server are reached
        // through this.
        StartWindow("normal", [this, bad](base::Settings& s) {
            s.siteRoots = {};
            s.apiSites = {{Gbk("栗子XML"), web.Root() + "/xml/inc/api.php"},
                          {Gbk("坏详采集"), server.Url(bad)}};
        });
        ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    }
};

// Expects the same names, play modes and window titles as the JSON row of this title: past the
// reading of the answer, the two flavours behave alike.
TEST_F(XmlLinesTest, AnXmlRowsLinesOpenThePlayerOnTheirEpisodes) {
    Select(QStringLiteral("星河长歌"));
    const QStringList names = {QStringLiteral("栗子m3u8"), QStringLiteral("栗子mp4"),
                               QStringLiteral("腾讯线路")};
    // Button 4 is the first one past the three lines, and must stay hidden.
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(LineButton(n)->isVisible(), n <= 3) << n;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(LineButton(n)->text(), names[n - 1]);
    const std::vector<player::PlayMode> firstPlays = {
        player::PlayMode::NativeStream, player::PlayMode::Direct, player::PlayMode::ParseInterface};
    for (int n = 1; n <= 3; ++n) {
        window->showNormal();
        QTest::mouseClick(LineButton(n), Qt::LeftButton);
        Idle(50);
        player::gui::PlayerWindow* player = OnlyPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->Model().Rows().size(), 3u);
        player::PlayerModel session = player->Model();
        const auto playback = session.SelectRow(0);
        ASSERT_TRUE(playback.has_value());
        EXPECT_EQ(playback->target.mode, firstPlays[n - 1]) << n;
        EXPECT_EQ(player->windowTitle(),
                  QStringLiteral("星河长歌『来自") + names[n - 1] + QStringLiteral("』"));
    }
    // Index 1 is the second line, 栗子mp4. The item's text is its label, a $ and its address; the
    // whole text is compared, so anything left behind the address would show.
    const auto& mp4 = window->Details()->Model().Lines()[1].items;
    EXPECT_EQ(Q(search::LineItemText(mp4[0])), QStringLiteral("第01集$") +
                                                   QString::fromStdString(web.Root()) +
                                                   QStringLiteral("/media/lz1e01.mp4"))
        << "no $mp4 after the address";
}

TEST_F(XmlLinesTest, AnXmlDetailThatCannotBeReadIsTold) {
    Select(QStringLiteral("星河坏详"));
    // The request itself succeeded, so the text names no HTTP status and says the answer could not
    // be recognised.
    EXPECT_EQ(Find<QLabel>(QStringLiteral("透明标签_状态"))->text(),
              QStringLiteral("详情读取失败：资源站的答复无法识别。"));
    for (int n = 1; n <= 12; ++n) EXPECT_FALSE(LineButton(n)->isVisible()) << n;
}

}  // namespace
}  // namespace guitest
