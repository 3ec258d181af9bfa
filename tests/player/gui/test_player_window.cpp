// The real player window offscreen, its play page a real web engine, against the sample
// web on loopback (parse pages, advert picture, clips and the HLS stream).

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWebEngineView>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "player/gui/native_player.h"
#include "player/gui/player_host.h"
#include "player/gui/player_window.h"
#include "player/parse_interfaces.h"
#include "sampleweb/config_documents.h"
#include "sampleweb/sample_web.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "support/recording_services.h"
#include "widgets/picture_box.h"

namespace {

using guitest::Gbk;
using guitest::Q;
using player::gui::PlayerHost;
using player::gui::PlayerWindow;

// Checks the window's layout, its episode list and what happens after a row is chosen: an advert
// with a countdown, then a web page behind it or the native player once it is gone. The fixture
// reads a configuration document from the sample web, and Open passes it on with the episodes. It
// holds the five parse prefixes and the advert's address, so expected page addresses are computed
// from it. The services record reads, browser calls and clipboard texts; tests clear those records
// before the step they measure. A test calls Open before any helper that looks into the window.
void StartApplication() { guitest::EnsureApplication(); }

struct Row {  // UTF-8
    std::string label;
    std::string address;
};

class PlayerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartApplication(); }

    void SetUp() override {
        services = std::make_unique<testsupport::RecordingServices>(
            web.Root() + "/probe", [] { QCoreApplication::processEvents(); });
        // Read through the same services the window uses, so this read is recorded as well. It is
        // cleared below, and the tests then count only what the window reads.
        configDocument = services->ReadUrlBytes(web.Root() + "/config/normal.html");
        // Without a first prefix, expected page addresses would shrink to the bare episode address
        // and prove little, so the test stops here.
        ASSERT_NE(player::ParsePrefixFrom(configDocument, 1), "");
        services->reads.clear();
        // The callback is the host's request to bring the main window back. Counting it tells a
        // close from a mere replacement.
        host = std::make_unique<PlayerHost>(*services, Gbk(web.Root().c_str()),
                                            [this] { ++restored; });
    }

    // Takes the window down before the services and the sample web it may still be using.
    void TearDown() override { host.reset(); }

    std::string Root() const { return web.Root(); }
    // Uses the product's own parser, so the tests check which prefix is chosen, not how the
    // document is read.
    QString Prefix(int n) const { return Q(player::ParsePrefixFrom(configDocument, n)); }

    // Opens the window on one platform whose episode text is given in UTF-8.
    PlayerWindow* Open(const char* platformName, const std::string& episodes,
                       const char* title = "示例影片") {
        // An unknown platform name yields no source: its episodes are then dropped here, and the
        // window opens with an empty list. The configuration is passed at this moment, so a test
        // that alters it must do so before calling Open.
        player::HandOver handOver;
        handOver.currentPlatform = Gbk(platformName);
        handOver.currentTitle = Gbk(title);
        if (const auto source = search::PlaySourceNamed(handOver.currentPlatform))
            search::EpisodesOf(handOver.episodeTexts, *source) = Gbk(episodes.c_str());
        window = host->Open(handOver, configDocument);
        return window;
    }

    template <typename T>
    T* Find(const char* name) const {
        // A missing widget is recorded as a failure and null is returned, since a function with a
        // result cannot use a fatal assertion. A caller that wants to go on has to check for null.
        T* widget = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTreeWidget* List() const { return Find<QTreeWidget>("超级列表框_集数"); }
    // The web page, made for the first episode that plays on a page.
    QWebEngineView* PlayPage() const { return Find<QWebEngineView>("网页_播放页"); }
    // Searches directly instead of through Find, because having no page yet is a normal state. It
    // then gives an empty address, which tests use to show that nothing was loaded.
    QUrl PageUrl() const {
        auto* page = window->findChild<QWebEngineView*>(QStringLiteral("网页_播放页"));
        return page ? page->url() : QUrl();
    }
    // The address the native player plays; "" before it played anything.
    QString NativeAddress() const {
        return window->Native() ? window->Native()->Address() : QString();
    }
    widgets::PictureBox* Advert() const { return Find<widgets::PictureBox>("图片框_广告"); }
    QLabel* Countdown() const { return Find<QLabel>("透明标签_广告倒计时"); }
    QPushButton* InterfaceButton(int n) const {
        return Find<QPushButton>(("超级按钮_接口" + std::to_string(n)).c_str());
    }

    // Column 0 is the label and column 1 the address. The second column is hidden on screen but
    // still holds the data that is played.
    std::vector<Row> Rows() const {
        std::vector<Row> rows;
        QTreeWidget* list = List();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back({list->topLevelItem(i)->text(0).toStdString(),
                            list->topLevelItem(i)->text(1).toStdString()});
        return rows;
    }

    // Works through the change of the current item, so calling it for the row that is already
    // current reloads nothing. The interface buttons are the way to reload.
    void Select(int row) { List()->setCurrentItem(List()->topLevelItem(row)); }
    void Click(const char* name) { QTest::mouseClick(Find<QPushButton>(name), Qt::LeftButton); }

    // The highlight and the tick are separate: a choice made with no row selected changes only the
    // colour, while one that reloads a row also adds "ˇ" to the caption. The other four buttons
    // must be plain and white.
    void ExpectChosen(int chosen, bool marked) const {
        for (int n = 1; n <= 5; ++n) {
            QPushButton* button = InterfaceButton(n);
            const QString plain = QStringLiteral("接口%1").arg(n);
            EXPECT_EQ(button->text(), n == chosen && marked ? plain + QStringLiteral("ˇ") : plain)
                << n;
            // What the screen shows, away from the caption: a style may shade the colour.
            const std::string expected = n == chosen ? "#8080ff" : "#ffffff";
            // Samples the rendered button at four points just inside its corners. At 100 by 26
            // these are (4,4), (4,21), (95,4) and (95,21), which keeps clear of the text in the
            // middle.
            const QImage shown = button->grab().toImage();
            for (const QPoint at :
                 {QPoint(4, 4), QPoint(4, shown.height() - 5), QPoint(shown.width() - 5, 4),
                  QPoint(shown.width() - 5, shown.height() - 5)})
                EXPECT_EQ(shown.pixelColor(at).name().toStdString(), expected)
                    << "button " << n << " at " << at.x() << ", " << at.y();
        }
    }

    sampleweb::SampleWeb web;
    std::unique_ptr<testsupport::RecordingServices> services;
    Text configDocument;
    std::unique_ptr<PlayerHost> host;
    // Follows the window without owning it and turns null when the window is deleted.
    QPointer<PlayerWindow> window;
    int restored = 0;
};

TEST_F(PlayerWindowTest, FormPlacesEveryControl) {
    Open("腾讯", "第01集$hA\r\n");
    struct Placed {
        const char* name;
        QRect geometry;
        const char* caption;  // "" for controls without one
    };
    // Positions are relative to the parent. That is why the five interface buttons and the copy
    // button share {2, 2, 100, 26}: each sits in a picture box of its own.
    const std::vector<Placed> form = {
        {"超级按钮_显示隐藏", {0, 0, 50, 35}, "兼容最新版win10"},
        {"标签", {8, 8, 616, 24}, ""},
        {"超级按钮2", {649, 0, 50, 35}, "－"},
        {"超级按钮1", {699, 0, 50, 35}, "×"},
        {"dt", {0, -6, 950, 446}, ""},
        {"外形框1", {2, 35, 746, 397}, ""},
        {"超级按钮_最大化", {566, 304, 48, 46}, ""},
        {"分组框1", {4, -1, 609, 354}, ""},
        {"图片框_广告", {-1, 6, 609, 354}, ""},
        {"透明标签_广告倒计时", {586, 2, 22, 23}, ""},
        {"超文本浏览框_播放页", {4, 10, 601, 340}, ""},
        {"超级列表框_集数", {615, 4, 130, 348}, ""},
        {"图片框7", {6, 362, 104, 30}, ""},
        {"图片框1", {132, 362, 104, 30}, ""},
        {"图片框5", {258, 362, 104, 30}, ""},
        {"图片框3", {384, 362, 104, 30}, ""},
        {"图片框8", {510, 362, 104, 30}, ""},
        {"图片框6", {637, 362, 104, 30}, ""},
        {"超级按钮_接口1", {2, 2, 100, 26}, "接口1"},
        {"超级按钮_接口2", {2, 2, 100, 26}, "接口2"},
        {"超级按钮_接口3", {2, 2, 100, 26}, "接口3"},
        {"超级按钮_接口4", {2, 2, 100, 26}, "接口4"},
        {"超级按钮_接口5", {2, 2, 100, 26}, "接口5"},
        {"超级按钮_复制地址", {2, 2, 100, 26}, "复制[站长专用]"},
        {"外形框_遮罩", {-8, 362, 758, 80}, ""},
        {"超级链接框1", {10, 7, 160, 24}, ""},
        {"超级链接框2", {176, 7, 160, 24}, ""},
        {"超级链接框3", {343, 7, 160, 24}, ""},
        {"超级链接框4", {512, 7, 160, 24}, ""},
    };
    for (const Placed& control : form) {
        auto* widget = Find<QWidget>(control.name);
        // Find has already recorded the missing control, so the loop goes on and reports the
        // others as well.
        if (!widget) continue;
        EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
        // Captions are compared for push buttons only, and an empty caption in the table means
        // that it is not checked.
        if (auto* button = qobject_cast<QPushButton*>(widget); button && *control.caption) {
            EXPECT_EQ(button->text(), QString::fromUtf8(control.caption)) << control.name;
        }
    }
    // Parents as the form has them.
    const std::vector<std::pair<const char*, const char*>> parents = {
        {"超级按钮_最大化", "外形框1"},     {"分组框1", "外形框1"},
        {"图片框_广告", "分组框1"},         {"透明标签_广告倒计时", "图片框_广告"},
        {"超文本浏览框_播放页", "分组框1"}, {"超级列表框_集数", "外形框1"},
        {"超级按钮_接口1", "图片框7"},      {"超级按钮_接口2", "图片框1"},
        {"超级按钮_接口3", "图片框5"},      {"超级按钮_接口4", "图片框3"},
        {"超级按钮_接口5", "图片框8"},      {"超级按钮_复制地址", "图片框6"},
        {"外形框_遮罩", "外形框1"},         {"超级链接框4", "外形框_遮罩"},
    };
    // Checked apart from the positions, because a control in the wrong parent could have the right
    // coordinates and still appear elsewhere.
    for (const auto& [child, parent] : parents)
        EXPECT_EQ(Find<QWidget>(child)->parentWidget()->objectName(), QString::fromUtf8(parent))
            << child;

    EXPECT_EQ(window->geometry(), QRect(50, 50, 750, 435));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->isModal());
    auto* clock = Find<QTimer>("时钟1");
    EXPECT_TRUE(clock->isActive());
    // One tick a second drives the advert's count.
    EXPECT_EQ(clock->interval(), 1000);
    EXPECT_EQ(List()->headerItem()->text(0), QStringLiteral("集数"));
    EXPECT_EQ(List()->headerItem()->text(1), QStringLiteral("地址"));
    EXPECT_EQ(List()->columnWidth(0), 108);
    EXPECT_TRUE(List()->isColumnHidden(1));
    // The advert is hidden until an episode is chosen, though its count already reads 5.
    EXPECT_TRUE(Advert()->isHidden());
    EXPECT_EQ(Countdown()->text(), QStringLiteral("5"));
    EXPECT_TRUE(Find<QWidget>("超级按钮_最大化")->isHidden());
    for (const char* link : {"超级链接框1", "超级链接框2", "超级链接框3", "超级链接框4"})
        EXPECT_TRUE(Find<QWidget>(link)->isHidden()) << link;
}

TEST_F(PlayerWindowTest, OpeningListsThePlatformsRows) {
    struct Case {
        const char* platform;
        std::string episodes;
        std::vector<Row> rows;
        bool maskShown;
    };
    // A line is split at "$". For 云播 a leading HD or hd is dropped from the label, so "HD中字"
    // becomes "中字". A line without "$" gives no row, and neither does a last line without a line
    // break, so the mp4 text of two lines gives one row. An unknown platform has no rows whatever
    // its text.
    const std::vector<Case> cases = {
        {"腾讯", "第01集$hA\r\n第02集$hB\r\n", {{"第01集", "hA"}, {"第02集", "hB"}}, false},
        {"优酷", "HD01$hX\r\n", {{"", "hD01hX"}}, false},
        {"PPTV聚力", "正片$http://v.example/1\r\n", {{"正片", "http://v.example/1"}}, false},
        {"云播",
         "HD中字$hX\r\nhd高清$http://c.example/s\r\n",
         {{"中字", "hX"}, {"高清", "http://c.example/s"}},
         true},
        {"其他", "第1集$aB\r\n无分隔\r\n", {{"第1集", "aB"}}, true},
        {"mp4",
         "第1集$http://m/1.mp4\r\n第2集$http://m/2.mp4",
         {{"第1集", "http://m/1.mp4"}},
         true},
        {"m3u8", "", {}, true},
        {"未知平台", "第1集$hA\r\n", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Open(c.platform, c.episodes, "流浪地球");
        const QString caption =
            QStringLiteral("流浪地球『来自%1』").arg(QString::fromUtf8(c.platform));
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(Find<QLabel>("标签")->text(), caption);
        const std::vector<Row> rows = Rows();
        // Stops the test on a mismatch, since the loop below indexes both lists with one counter.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].label, c.rows[i].label) << i;
            EXPECT_EQ(rows[i].address, c.rows[i].address) << i;
        }
        EXPECT_EQ(List()->currentItem(), nullptr);
        // The mask lies over the row of interface buttons. It is shown for the platforms whose
        // case says so and stays hidden for 腾讯, 优酷 and PPTV聚力.
        EXPECT_EQ(Find<QWidget>("外形框_遮罩")->isHidden(), !c.maskShown);
        EXPECT_TRUE(Find<QWidget>("超级链接框1")->isHidden());
        EXPECT_TRUE(PageUrl().isEmpty());
        EXPECT_TRUE(host->PlayerOpen());
        ExpectChosen(1, false);
    }
}

TEST_F(PlayerWindowTest, ActivatingTheWindowSelectsNoEpisode) {
    // Nothing plays until the user picks an episode, also when the window gets the focus.
    Open("腾讯", "第01集$https://v.qq.example/1\r\n第02集$https://v.qq.example/2\r\n");
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A Qt item view may make its first row current when it gets the focus. The pause gives that
    // time to happen, as it would start an episode nobody chose.
    guitest::Idle(200);
    EXPECT_EQ(List()->currentItem(), nullptr);
    EXPECT_TRUE(PageUrl().isEmpty());
    EXPECT_TRUE(Advert()->isHidden());

    // A click on a row plays that row.
    QTreeWidgetItem* second = List()->topLevelItem(1);
    // A real click goes to the viewport, which receives an item view's mouse events;
    // visualItemRect gives coordinates in that same viewport.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(second).center());
    EXPECT_EQ(List()->currentItem(), second);
    EXPECT_EQ(PlayPage()->url(), QUrl(Prefix(1) + u"https://v.qq.example/2"));
}

TEST_F(PlayerWindowTest, SelectingAnEpisodePlaysItBehindTheAdvert) {
    const std::string clip = Root() + "/media/clip.webm";
    const std::string stream = Root() + "/media/hls/ep01/index.m3u8";
    struct Case {
        const char* platform;
        std::string line;
        QUrl expected;
        bool native;  // played by the program's own player, not a page
    };
    // One case for each way an address is used: behind the parse prefix, as a page by itself, in
    // the native player as a file, behind the fixed "/jx/?url=" of the sample web, and in the
    // native player as a stream.
    const std::vector<Case> cases = {
        {"腾讯", "第01集$https://v.qq.example/x/1.html\r\n",
         QUrl(Prefix(1) + u"https://v.qq.example/x/1.html"), false},
        {"云播", "第01集$" + clip + "\r\n", QUrl(QString::fromStdString(clip)), false},
        {"mp4", "第01集$" + Root() + "/media/ep.mp4\r\n",
         QUrl(QString::fromStdString(Root() + "/media/ep.mp4")), true},
        {"其他", "第01集$aB\r\n", QUrl(QString::fromStdString(Root() + "/jx/?url=aB")), false},
        {"m3u8", "第01集$" + stream + "\r\n", QUrl(QString::fromStdString(stream)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Open(c.platform, c.line);
        // Only the advert's read may follow, and the list is compared whole further down.
        services->reads.clear();
        Select(0);
        // The label inside the window names the running episode, while the window's own title
        // stays as it was on opening.
        EXPECT_EQ(Find<QLabel>("标签")->text(),
                  QStringLiteral("示例影片『来自%1』（ 正在播放-第01集 ）")
                      .arg(QString::fromUtf8(c.platform)));
        EXPECT_EQ(window->windowTitle(),
                  QStringLiteral("示例影片『来自%1』").arg(QString::fromUtf8(c.platform)));
        EXPECT_EQ(Countdown()->text(), QStringLiteral("5"));
        EXPECT_FALSE(Advert()->isHidden());
        // The picture is read by a worker and arrives a little later.
        EXPECT_TRUE(guitest::WaitUntil([&] { return Advert()->HasPicture(); }, 10000));
        // Exactly one read, and of the full picture name: the window reads nothing else through
        // the services for any of these platforms.
        EXPECT_EQ(services->ReadsSoFar(),
                  std::vector<Text>{Gbk((Root() + "/img/player-advert.jpg").c_str())});
        if (c.native) {
            // The address is set while the advert may still be showing, so this does not wait for
            // playback.
            EXPECT_EQ(NativeAddress(), c.expected.toString());
            EXPECT_EQ(window->findChild<QWebEngineView*>(), nullptr) << "no web engine for it";
            continue;
        }
        EXPECT_TRUE(guitest::WaitUntil([&] { return PlayPage()->url() == c.expected; }, 10000))
            << PlayPage()->url().toString().toStdString();
    }
}

TEST_F(PlayerWindowTest, ParsePageAndOtherEndpointReallyPlay) {
    // The sample parse pages report to the server once their clip runs in the engine.
    Open("腾讯", "第01集$https://v.qq.example/x/1.html\r\n");
    Select(0);
    // A report proves that the clip ran, which a correct page address alone would not. The value
    // names the parse page it came from, here the one of interface 1.
    ASSERT_TRUE(guitest::WaitUntil([&] { return !web.PlayedReports().empty(); }, 30000));
    EXPECT_EQ(web.PlayedReports().back(), "jx=1");

    Open("其他", "第1集$aB\r\n");
    Select(0);
    // The earlier report is still in the list, so the second platform has played only once there
    // are two.
    ASSERT_TRUE(guitest::WaitUntil([&] { return web.PlayedReports().size() >= 2; }, 30000));
    EXPECT_EQ(web.PlayedReports().back(), "jx=other");
}

TEST_F(PlayerWindowTest, NativePlayerPlaysTheStreamAlsoFromAServerThatAllowsNoOtherOrigin) {
    // The sample web's stream, and the same stream from a server that sends no
    // Access-Control-Allow-Origin: the native player needs none.
    testsupport::LoopbackServer plain;
    // The segments are copied byte for byte from the sample web, so the two servers differ in how
    // they answer and not in the media.
    const std::string segments = Root() + "/media/hls/ep01/";
    std::string playlist =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (const char* segment : {"seg0.ts", "seg1.ts"}) {
        const Bytes bytes = services->ReadUrlBytes(segments + segment);
        ASSERT_FALSE(bytes.empty()) << segment;
        plain.Route(std::string("/live/") + segment,
                    testsupport::Reply::Http("200 OK", {"Content-Type: video/mp2t"}, bytes));
        // Segments are named without a host, so the player resolves them against the playlist's
        // address and fetches them from the plain server too.
        playlist += std::string("#EXTINF:2.0,\n") + segment + "\n";
    }
    playlist += "#EXT-X-ENDLIST\n";
    plain.Route("/live/index.m3u8",
                testsupport::Reply::Http("200 OK", {"Content-Type: application/vnd.apple.mpegurl"},
                                         playlist));

    for (const std::string& stream : {segments + "index.m3u8", plain.Url("/live/index.m3u8")}) {
        SCOPED_TRACE(stream);
        Open("m3u8", "第01集$" + stream + "\r\n");
        Select(0);
        // The advert picture comes first; the episode plays once its count ends.
        ASSERT_TRUE(guitest::WaitUntil(
            [&] { return window->Native() && window->Native()->Position() > 0.5; }, 20000))
            << window->FailureText().toStdString();
        EXPECT_TRUE(window->Native()->Showing());
        EXPECT_TRUE(Advert()->isHidden()) << "it plays only once the advert is gone";
        // Two segments of 2 s make 4 s; the limit leaves half a second for how the length is
        // measured.
        EXPECT_GT(window->Native()->Length(), 3.5);
        EXPECT_EQ(window->FailureText(), QString());
        EXPECT_EQ(window->findChild<QWebEngineView*>(), nullptr);
        // The picture is the stream's, not black.
        const QImage frame = window->Native()->Frame();
        ASSERT_FALSE(frame.isNull());
        bool lit = false;
        // Looks at every seventh pixel both ways and stops at the first one brighter than 40 of
        // 255. One such pixel is enough to rule out a black frame.
        for (int y = 0; y < frame.height() && !lit; y += 7)
            for (int x = 0; x < frame.width() && !lit; x += 7) lit = qGray(frame.pixel(x, y)) > 40;
        EXPECT_TRUE(lit);
    }
}

TEST_F(PlayerWindowTest, InterfaceButtonsChangeThePrefixAndReloadTheRow) {
    const std::string episodes =
        "第01集$https://v.qq.example/1\r\n第02集$https://v.qq.example/2\r\n";
    Open("腾讯", episodes);
    ExpectChosen(1, false);

    // No row: prefix and highlight change, captions and the play page do not.
    services->reads.clear();
    // With no row there is nothing to reload, so the choice is only remembered for the next
    // selection and no advert is read.
    Click("超级按钮_接口3");
    ExpectChosen(3, false);
    EXPECT_EQ(Q(window->Model().Interfaces().ParsePrefix()), Prefix(3));
    EXPECT_TRUE(PageUrl().isEmpty());
    EXPECT_TRUE(Advert()->isHidden());
    EXPECT_TRUE(services->reads.empty());

    // The next selection plays through interface 3.
    Select(1);
    EXPECT_EQ(PlayPage()->url(), QUrl(Prefix(3) + u"https://v.qq.example/2"));
    // Selecting a row adds no tick: that comes from pressing a button while a row is selected.
    ExpectChosen(3, false);

    struct Step {
        int button;
    };
    // Goes to 5, away to 2 and back to 5, so an interface can be chosen again. It also leaves the
    // page of interface 5 as the last to load, which the final check relies on.
    for (const Step step : {Step{5}, Step{2}, Step{5}}) {
        SCOPED_TRACE(step.button);
        guitest::Idle(1100);  // let the count move on, so the restart shows
        services->reads.clear();
        Click(("超级按钮_接口" + std::to_string(step.button)).c_str());
        EXPECT_EQ(PlayPage()->url(), QUrl(Prefix(step.button) + u"https://v.qq.example/2"));
        ExpectChosen(step.button, true);
        EXPECT_EQ(Countdown()->text(), QStringLiteral("5"));
        EXPECT_FALSE(Advert()->isHidden());
        // Each reload shows the advert from the start, so it reads the picture once more.
        EXPECT_TRUE(guitest::WaitUntil([&] { return services->ReadsSoFar().size() == 1u; }, 5000));
    }

    // The played parse page is the one of interface 5.
    ASSERT_TRUE(guitest::WaitUntil(
        [&] {
            const auto reports = web.PlayedReports();
            return !reports.empty() && reports.back() == "jx=5";
        },
        30000));
}

TEST_F(PlayerWindowTest, InterfaceButtonReloadsAnyPlatformThroughThePrefix) {
    const std::string stream = Root() + "/media/hls/ep01/index.m3u8";
    Open("m3u8", "第01集$" + stream + "\r\n");
    Select(0);
    InterfaceButton(4)->click();  // under the mask, but still a button
    // Selecting the row would play this stream natively. The button sends the same address through
    // the prefix into a web page instead, on a platform that otherwise does not use one.
    EXPECT_EQ(PlayPage()->url(), QUrl(Prefix(4) + QString::fromStdString(stream)));
    ExpectChosen(4, true);
}

TEST_F(PlayerWindowTest, CountdownHidesTheAdvertAtZeroAndGoesOnBelow) {
    Open("腾讯", "第01集$https://v.qq.example/1\r\n");
    Select(0);
    // Starts with the first state, so that the loop has something to compare with and the 5 is
    // part of the result.
    QStringList seen{Countdown()->text()};
    std::vector<bool> advertShown{!Advert()->isHidden()};
    guitest::WaitUntil(
        [&] {
            // Notes the text and the advert's state together at each change, which pairs every
            // count with what was visible then. Six ticks lead from 5 to -1, so 9 s are enough
            // with some to spare.
            if (Countdown()->text() != seen.back()) {
                seen << Countdown()->text();
                advertShown.push_back(!Advert()->isHidden());
            }
            return seen.back() == QStringLiteral("-1");
        },
        9000);
    EXPECT_EQ(seen.join(QStringLiteral(",")), QStringLiteral("5,4,3,2,1,0,-1"));
    // Seven states match the seven counts: the advert is still there at 1, is gone at 0 and does
    // not return at -1.
    EXPECT_EQ(advertShown, (std::vector<bool>{true, true, true, true, true, false, false}));
}

// The advert picture is read off the window thread: a slow picture server neither freezes
// the window nor cuts the advert short (its count waits for the picture), and a window that
// goes away aborts the read in flight.
TEST_F(PlayerWindowTest, SlowAdvertPictureKeepsTheWindowResponsive) {
    // The genuine picture is served, because an undecodable one would never satisfy HasPicture.
    const Bytes picture =
        services->ReadUrlBytes(Root() + std::string(sampleweb::kPlayerAdvert) + ".jpg", {});
    ASSERT_FALSE(picture.empty());
    services->reads.clear();
    testsupport::LoopbackServer slow;
    testsupport::Reply reply =
        testsupport::Reply::Http("200 OK", {"Content-Type: image/jpeg"}, picture);
    // The limits below are set against these 4 s: an action that waited for the picture would take
    // longer than the 2 s it is allowed.
    reply.delay = std::chrono::milliseconds(4000);
    slow.Route("/advert.jpg", reply);
    configDocument =
        "BFYGG" + slow.Url("/advert") + "#" + configDocument;  // the first BFYGG counts
    // The document is passed on when the window opens, so the slow advert had to be put in front
    // before this.
    Open("腾讯", "第01集$https://v.qq.example/1\r\n第02集$https://v.qq.example/2\r\n");

    QElapsedTimer clock;
    clock.start();
    Select(0);
    EXPECT_LT(clock.elapsed(), 2000) << "the selection waited for the picture";
    EXPECT_FALSE(Advert()->isHidden());
    EXPECT_FALSE(Advert()->HasPicture());
    // The page starts loading at once behind the advert, whether or not its picture has come.
    EXPECT_EQ(PlayPage()->url(), QUrl(Prefix(1) + u"https://v.qq.example/1"));
    // Input is handled while the picture is on its way.
    Click("超级按钮_显示隐藏");
    EXPECT_FALSE(Find<QWidget>("超级按钮_最大化")->isHidden());

    ASSERT_TRUE(guitest::WaitUntil([&] { return Advert()->HasPicture(); }, 10000));
    const qint64 arrived = clock.elapsed();
    // Half a second of tolerance below the server's 4 s. An earlier picture would mean that it did
    // not come from the slow server.
    EXPECT_GE(arrived, 3500);
    EXPECT_FALSE(Advert()->isHidden());
    // The count starts at 5 and is held until the picture is there. One tick may have passed
    // between its arrival and this line, so 4 is accepted.
    EXPECT_GE(Countdown()->text().toInt(), 4) << "the count ran while the picture was read";
    ASSERT_TRUE(guitest::WaitUntil([&] { return Advert()->isHidden(); }, 8000));
    // Measured from the arrival of the picture, not from the selection. A count that had started
    // with the selection would have about a second left here.
    EXPECT_GE(clock.elapsed() - arrived, 3500) << "the advert did not show for its count";
    EXPECT_EQ(services->ReadsSoFar(), std::vector<Text>{slow.Url("/advert.jpg")});

    // A window replaced during a slow read does not wait for it.
    Select(1);
    // The second request has reached the server, so a read is certainly in flight when the window
    // is replaced. Otherwise the time measured next would show nothing.
    ASSERT_TRUE(slow.WaitForRequests(2, std::chrono::milliseconds(5000)));
    clock.restart();
    Open("腾讯", "第01集$https://v.qq.example/1\r\n");
    EXPECT_LT(clock.elapsed(), 2000) << "closing the window waited for the picture";
}

TEST_F(PlayerWindowTest, RightClickMenuOpensTheEpisodesOwnAddress) {
    Open("腾讯", "第01集$https://v.qq.example/1\r\n第02集$hB\r\n");
    auto* menu = window->findChild<QMenu*>(QStringLiteral("右键菜单"));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* browse = menu->actions().front();
    EXPECT_EQ(browse->text(), QStringLiteral("打开网页观看"));

    // No row: no menu, and the item does nothing.
    emit List()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_FALSE(menu->isVisible());
    // Triggered directly, without the menu, so the action itself has to cope with no row being
    // selected.
    browse->trigger();
    EXPECT_TRUE(services->browsed.empty());

    Select(0);
    emit List()->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // The action works on the selected row and not on the menu's position, so it can be triggered
    // after the menu is hidden.
    browse->trigger();
    ASSERT_EQ(services->browsed.size(), 1u);
    EXPECT_EQ(services->browsed[0], "https://v.qq.example/1");  // not the parse address

    // An address that is no web address never reaches the browser.
    Select(1);
    browse->trigger();
    EXPECT_EQ(services->browsed.size(), 1u);
}

TEST_F(PlayerWindowTest, CopyPutsTheEpisodeTextAsHandedOver) {
    struct Case {
        const char* platform;
        std::string episodes;
        bool copied;
    };
    // What is copied is the text as given, before it is split into rows: the HD that the list
    // drops and the last line it ignores are both in it. An empty text of a known platform is
    // still put on the clipboard, while an unknown platform puts nothing there.
    const std::vector<Case> cases = {
        {"云播", "HD中字$hX\r\n第2集$hd.example/2\r\n", true},
        {"其他", "第1集$aB\r\n最后一行", true},
        {"腾讯", "", true},
        {"不存在", "第1集$hA\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        // Emptied for each case, so a copy made by an earlier platform cannot pass for this one.
        services->clipboard.clear();
        Open(c.platform, c.episodes);
        Click("超级按钮_复制地址");
        if (c.copied) {
            ASSERT_EQ(services->clipboard.size(), 1u);
            EXPECT_EQ(services->clipboard[0], Gbk(c.episodes.c_str()));
        } else {
            EXPECT_TRUE(services->clipboard.empty());
        }
    }
}

TEST_F(PlayerWindowTest, CloseClearsTheListAndRestoresTheMainWindow) {
    Open("腾讯", "第01集$hA\r\n第02集$hB\r\n");
    Select(1);
    Click("超级按钮_接口4");
    // Kept apart from the window to look at the list after the click. It shows that the window is
    // not deleted inside its own button's click.
    QPointer<QTreeWidget> list = List();
    Click("超级按钮1");
    ASSERT_FALSE(list.isNull());
    // The closing steps have run by now: the list is empty, the host reports no player and the
    // main window was called back once. Only the deletion follows later, which is why it is waited
    // for.
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_FALSE(host->PlayerOpen());
    EXPECT_EQ(restored, 1);
    EXPECT_TRUE(guitest::WaitUntil([&] { return window.isNull(); }, 5000));

    // A new window starts over with interface 1 and its plain caption.
    Open("云播", "第1集$hA\r\n");
    EXPECT_TRUE(host->PlayerOpen());
    ExpectChosen(1, false);
}

TEST_F(PlayerWindowTest, OpeningAgainReplacesTheWindowWithoutClosingSteps) {
    Open("腾讯", "第01集$hA\r\n");
    QPointer<PlayerWindow> first = window;
    Open("优酷", "第01集$hA\r\n");
    // The old window is gone as soon as Open returns, with no wait for the event loop.
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(host->PlayerOpen());
    // The main window must stay as it is, because one player is simply taking the place of
    // another.
    EXPECT_EQ(restored, 0);
    int players = 0;
    // Counts the real top-level windows, so a replaced window left behind would be noticed even
    // though the fixture no longer points to it.
    for (QWidget* widget : QApplication::topLevelWidgets())
        players += qobject_cast<PlayerWindow*>(widget) != nullptr;
    EXPECT_EQ(players, 1);
}

TEST_F(PlayerWindowTest, MinimiseButtonMinimises) {
    Open("腾讯", "第01集$hA\r\n");
    // The window has to be on the screen before its state can change visibly; the minimised state
    // is then polled, since the platform may report it late.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    Click("超级按钮2");
    EXPECT_TRUE(guitest::WaitUntil([&] { return window->isMinimized(); }, 2000));
    EXPECT_TRUE(host->PlayerOpen());
}

TEST_F(PlayerWindowTest, HiddenSwitchShowsAndHidesTheFullScreenButton) {
    Open("腾讯", "第01集$hA\r\n");
    auto* fullScreen = Find<QWidget>("超级按钮_最大化");
    // Two full rounds show that each press turns the state over, starting from hidden.
    for (const bool shown : {true, false, true, false}) {
        Click("超级按钮_显示隐藏");
        EXPECT_EQ(fullScreen->isHidden(), !shown);
    }
}

TEST_F(PlayerWindowTest, FullScreenAndBack) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QRect whole(0, 0, screen.width(), screen.height());
    // The way back leads to the middle of the screen and not to the place the window had. On a
    // screen of 800 by 600 the corner is at x = 25 and y = 82, by whole-number division.
    const QRect centred((screen.width() - 750) / 2, (screen.height() - 435) / 2, 750, 435);
    struct Case {
        const char* platform;
        bool maskAfterRestore;
    };
    const char* const hiddenInFullScreen[] = {
        "超级按钮1",        "超级按钮2",      "超级按钮_接口1", "超级按钮_接口2",
        "超级按钮_接口3",   "超级按钮_接口4", "超级按钮_接口5", "超级按钮_复制地址",
        "图片框1",          "图片框7",        "图片框8",        "图片框3",
        "图片框5",          "图片框6",        "超级链接框1",    "外形框_遮罩",
        "超级按钮_显示隐藏"};
    // One platform without the mask and two with it, since leaving full screen must not show a
    // mask that was not there before.
    for (const Case& c : {Case{"腾讯", false}, Case{"云播", true}, Case{"其他", true}}) {
        SCOPED_TRACE(c.platform);
        Open(c.platform, "第01集$https://v.qq.example/1\r\n第1集$aB\r\n");
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        Select(0);  // the advert shows
        // The full screen button starts out hidden, so it is shown before it is clicked.
        Click("超级按钮_显示隐藏");
        Click("超级按钮_最大化");

        EXPECT_EQ(window->geometry(), whole);
        // These are nested in one another, and each is placed at 0, 0 in its parent with the full
        // size of the screen, so together they cover it.
        for (const char* name : {"图片框_广告", "外形框1", "超文本浏览框_播放页", "分组框1"})
            EXPECT_EQ(Find<QWidget>(name)->geometry(), whole) << name;
        EXPECT_EQ(Find<QWidget>("超级按钮_最大化")->geometry(),
                  QRect(screen.width() - 48, screen.height() - 46, 48, 46));
        EXPECT_EQ(Countdown()->pos(), QPoint(10, 0));
        for (const char* name : hiddenInFullScreen)
            EXPECT_TRUE(Find<QWidget>(name)->isHidden()) << name;
        EXPECT_FALSE(Advert()->isHidden());
        EXPECT_FALSE(List()->isHidden());
        EXPECT_FALSE(Find<QWidget>("标签")->isHidden());
        // The list is neither moved nor resized in full screen, unlike the frames around it.
        EXPECT_EQ(List()->geometry(), QRect(615, 4, 130, 348));

        Click("超级按钮_最大化");
        EXPECT_EQ(window->geometry(), centred);
        const std::vector<std::pair<const char*, QRect>> restoredGeometry = {
            {"超级按钮_最大化", {566, 304, 48, 46}}, {"图片框_广告", {-1, 6, 609, 354}},
            {"外形框1", {2, 35, 746, 397}},          {"超文本浏览框_播放页", {4, 10, 601, 340}},
            {"分组框1", {4, -1, 609, 354}},          {"透明标签_广告倒计时", {586, 2, 22, 23}}};
        for (const auto& [name, geometry] : restoredGeometry)
            EXPECT_EQ(Find<QWidget>(name)->geometry(), geometry) << name;
        for (const char* name : hiddenInFullScreen) {
            const std::string control = name;
            // Not everything hidden comes back: the link was hidden from the start and stays so,
            // and the mask returns only for the platforms that have it.
            if (control == "超级链接框1")
                EXPECT_TRUE(Find<QWidget>(name)->isHidden());
            else if (control == "外形框_遮罩")
                EXPECT_EQ(Find<QWidget>(name)->isHidden(), !c.maskAfterRestore);
            else
                EXPECT_FALSE(Find<QWidget>(name)->isHidden()) << name;
        }
    }
}

TEST_F(PlayerWindowTest, LeftEdgeAtZeroCountsAsFullScreen) {
    const QSize screen = QGuiApplication::primaryScreen()->size();
    Open("腾讯", "第01集$hA\r\n");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Dragged by its title to the left edge of the screen.
    auto* title = Find<QLabel>("标签");
    const QPoint grip(100, 12);
    QTest::mousePress(title, Qt::LeftButton, {}, grip);
    // Dragging by (-50, 70) takes the window from (50, 50) to (0, 120), so its left edge lands
    // exactly at zero.
    QTest::mouseMove(title, grip + QPoint(-50, 70));  // relative to where the title was
    QTest::mouseRelease(title, Qt::LeftButton, {}, grip);
    ASSERT_EQ(window->pos(), QPoint(0, 120));
    Click("超级按钮_显示隐藏");
    Click("超级按钮_最大化");
    // The button takes a left edge at zero as its sign of full screen, so this press restores and
    // centres the window instead of enlarging it.
    EXPECT_EQ(window->geometry(),
              QRect((screen.width() - 750) / 2, (screen.height() - 435) / 2, 750, 435));
    // The close button would be hidden in full screen, so this confirms which way the button went.
    EXPECT_FALSE(Find<QWidget>("超级按钮1")->isHidden());
}

}  // namespace
