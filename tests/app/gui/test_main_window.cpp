// The main window after start: layout, captions, colours, the section links, dragging,
// the shared context menu, the run modes of the remote configuration and closing.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "search/gui/search_page.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

using widgets::PictureBox;

// Starts the real main window through the fixture and checks it from outside. StartWindow runs the
// start-up, optionally after a callback has changed the settings; the tests then find controls by
// object name, send them events and compare their state. What the program does to the outside,
// such as reading pictures, filling the clipboard, opening the browser, showing messages or
// ending, is compared with the records in `services`. Those records grow in order during a test,
// so expected lists hold everything up to that point, not only the last step.
const QColor kActive(170, 240, 190);
const QColor kWhite(255, 255, 255);

// Reads the colour from the widget's palette, not from painted pixels, so nothing has to be drawn
// for the comparison.
QColor Background(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

TEST_F(MainWindowTest, WindowAndControlsSitWhereTheyBelong) {
    StartWindow();
    // If the start-up ended the program, the test stops here instead of reporting every control
    // below.
    ASSERT_TRUE(running);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("栗舟"));
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->size(), QSize(950, 593));
    EXPECT_EQ(window->pos(), QPoint(50, 50));

    struct Place {
        const char* name;
        QRect geometry;  // relative to the control that holds it
    };
    // The three links and the two dividers share one row without gaps: 0 + 315 = 315, the divider
    // takes 2, the next link starts at 317 and ends at 632, and after another 2 the last starts at
    // 634. 图片框15 and 图片框16 can have the same rectangle because they lie on different tab pages.
    const Place places[] = {
        {"外形框2", {0, 0, 950, 35}},
        {"标签", {8, 6, 180, 24}},
        {"超级按钮_显示隐藏", {156, 0, 50, 35}},
        {"背景音乐", {208, 8, 32, 24}},
        {"超级按钮1", {900, 0, 50, 35}},
        {"首页", {0, 40, 315, 35}},
        {"功能", {317, 40, 315, 35}},
        {"其他", {634, 40, 315, 35}},
        {"图片框2", {315, 62, 2, 35}},
        {"图片框4", {632, 62, 2, 35}},
        {"滑块", {0, 35, 315, 5}},
        {"选择夹1", {4, 75, 940, 500}},
        {"确定", {7, 553, 936, 26}},
        {"图片框15", {3, 418, 936, 60}},
        {"图片框16", {3, 418, 936, 60}},
        {"编辑框_搜索框", {240, 16, 355, 30}},
        {"外形框3", {239, 14, 357, 33}},
        {"超级按钮_搜全网", {596, 14, 120, 32}},
        {"超级列表框1", {80, 60, 548, 397}},
        {"透明标签_状态", {227, 175, 400, 14}},
        {"图片框_简介图", {636, 60, 216, 240}},
        {"透明标签_复制提示", {636, 60, 216, 240}},
    };
    for (const Place& place : places) {
        QWidget* widget = Find<QWidget>(QString::fromUtf8(place.name));
        // An assertion, not an expectation, because the next line dereferences the pointer.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), place.geometry) << place.name;
    }

    // The search section's controls lie on tab page 0.
    auto* tabs = Find<QTabWidget>(QStringLiteral("选择夹1"));
    // Geometry is relative to the parent, so a control on the wrong page could still pass the
    // table above; the ancestor check ties it to its page.
    for (const char* name : {"编辑框_搜索框", "超级按钮_搜全网", "超级列表框1", "图片框_简介图"})
        EXPECT_TRUE(tabs->widget(0)->isAncestorOf(Find<QWidget>(QString::fromUtf8(name)))) << name;
    EXPECT_TRUE(tabs->widget(1)->isAncestorOf(Find<QWidget>(QStringLiteral("图片框15"))));
    EXPECT_TRUE(tabs->widget(2)->isAncestorOf(Find<QWidget>(QStringLiteral("图片框16"))));
}

TEST_F(MainWindowTest, CaptionsTextsAndVisibility) {
    StartWindow();
    struct Caption {
        const char* name;
        const char* text;
    };
    // Labels and buttons have separate tables because Find needs the widget class that has text():
    // a control that changed its class fails here even if it shows the same words.
    const Caption labels[] = {
        {"标签", "栗舟 v1.6.1"},
        {"首页", "影视搜索"},
        {"功能", "影视排行"},
        {"其他", "影视幻灯片"},
        {"透明标签_状态", "欢迎使用栗舟！"},
    };
    for (const Caption& c : labels)
        EXPECT_EQ(Find<QLabel>(QString::fromUtf8(c.name))->text(), QString::fromUtf8(c.text))
            << c.name;
    const Caption buttons[] = {
        {"超级按钮_显示隐藏", "宅男福利"},
        {"超级按钮1", "● ● ●"},
        {"超级按钮_搜全网", "搜全网"},
        {"确定",
         "免责声明：本软件提供的最新电影和电视剧资源均系收集于各大资源网站,软件只提供搜索查询服务,"
         "并不提供影片资源存储,也不参与录制、上传。"},
    };
    for (const Caption& c : buttons)
        EXPECT_EQ(Find<QPushButton>(QString::fromUtf8(c.name))->text(), QString::fromUtf8(c.text))
            << c.name;

    auto* tabs = Find<QTabWidget>(QStringLiteral("选择夹1"));
    ASSERT_EQ(tabs->count(), 3);
    const char* pages[] = {"影片搜寻", "影片排行", "幻灯片获取"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(pages[i]));
    // The pages keep their titles although the tab bar is hidden; the three links above the pages
    // do the switching.
    EXPECT_FALSE(tabs->tabBar()->isVisible());

    EXPECT_FALSE(Find<QWidget>(QStringLiteral("背景音乐"))->isVisible());
    EXPECT_FALSE(Find<QWidget>(QStringLiteral("透明标签_复制提示"))->isVisible());
    EXPECT_TRUE(Find<QWidget>(QStringLiteral("透明标签_状态"))->isVisible());

    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    struct Column {
        const char* header;
        int width;
    };
    // Width 0 stands for a hidden column, of which only the header and the hidden state are
    // compared. The visible widths add up to 40 + 260 + 80 + 150 = 530, which fits in the list's
    // 548.
    const Column columns[] = {{"序号", 40}, {"名称", 260}, {"来源", 0},
                              {"地址", 0},  {"类别", 80},  {"更新时间", 150}};
    ASSERT_EQ(list->columnCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(list->headerItem()->text(i), QString::fromUtf8(columns[i].header));
        EXPECT_EQ(list->isColumnHidden(i), columns[i].width == 0) << columns[i].header;
        if (columns[i].width > 0) {
            EXPECT_EQ(list->columnWidth(i), columns[i].width) << columns[i].header;
        }
    }
}

TEST_F(MainWindowTest, StartUpLoadsThePicturesAndSelectsTheSearchSection) {
    StartWindow();
    // AdvertPicture, then the two banners, each with ".jpg" appended to the cut value.
    const base::RemoteConfig& config = window->Startup().config;
    const std::vector<Text> expectedReads = {config.ggtp + ".jpg", config.ypphgg + ".jpg",
                                             config.yphdpgg + ".jpg"};
    // Comparing whole vectors fixes the order and the number of the reads: a picture read twice,
    // or a banner read before the advert, fails.
    EXPECT_EQ(services->reads, expectedReads);
    EXPECT_FALSE(window->Startup().advertPicture.empty());
    for (const char* name : {"图片框_简介图", "图片框15", "图片框16"})
        EXPECT_TRUE(Find<PictureBox>(QString::fromUtf8(name))->HasPicture()) << name;

    EXPECT_EQ(window->CurrentSection(), 0);
    EXPECT_EQ(Background(Find<QWidget>(QStringLiteral("首页"))), kActive);
    EXPECT_EQ(Background(Find<QWidget>(QStringLiteral("功能"))), kWhite);
    EXPECT_EQ(Background(Find<QWidget>(QStringLiteral("其他"))), kWhite);
    EXPECT_EQ(Find<QWidget>(QStringLiteral("滑块"))->x(), 0);
    EXPECT_TRUE(window->DragAnywhere());
    // A start in normal mode shows no message, opens no browser and does not end the program; each
    // of these would leave an entry in calls.
    EXPECT_TRUE(services->calls.empty());
}

TEST_F(MainWindowTest, SectionLinksSwitchColoursSliderPageAndDragging) {
    StartWindow();
    const char* links[] = {"首页", "功能", "其他"};
    struct Case {
        int press;
        int sliderLeft;
        bool drag;
    };
    // The cases run one after another on the same window, so each starts from the section before
    // it. The last presses the current link again, which must change nothing. The slider's left
    // edge equals that of the pressed link: 0, 317 or 634.
    const Case cases[] = {
        {1, 317, false}, {2, 634, false}, {0, 0, true}, {2, 634, false}, {2, 634, false}};
    auto* tabs = Find<QTabWidget>(QStringLiteral("选择夹1"));
    for (const Case& c : cases) {
        // Sends a press without a release: the section has to change on the press itself.
        QTest::mousePress(Find<QWidget>(QString::fromUtf8(links[c.press])), Qt::LeftButton);
        // Looks at every link after each press, so the one left behind must have turned white
        // again.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Background(Find<QWidget>(QString::fromUtf8(links[k]))),
                      k == c.press ? kActive : kWhite)
                << "pressed " << c.press << ", link " << k;
        EXPECT_EQ(Find<QWidget>(QStringLiteral("滑块"))->x(), c.sliderLeft);
        EXPECT_EQ(Find<QWidget>(QStringLiteral("滑块"))->y(), 35);
        EXPECT_EQ(tabs->currentIndex(), c.press);
        EXPECT_EQ(window->DragAnywhere(), c.drag);
    }
}

// Presses on an empty spot of the search page and moves the mouse by (dx, dy).
void DragBy(QWidget* surface, QPoint at, QPoint delta) {
    // Worked out once, before any event: the window may move under the pointer during the drag,
    // and mapping the point again would then give a shifted position.
    const QPoint global = surface->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(global), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    // A move event names no button as its cause but reports the left one as held; the release does
    // the reverse. sendEvent delivers at once, so the caller can check the window's position right
    // after the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at + delta), QPointF(global + delta), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at + delta), QPointF(global + delta),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
}

TEST_F(MainWindowTest, WindowMovesByAnyPointOnlyInTheSearchSection) {
    StartWindow();
    QWidget* page = window->SearchPage();
    const QPoint start = window->pos();
    // The window has to follow the pointer exactly: from (50, 50), a drag by (30, 12) ends at (80,
    // 62).
    DragBy(page, {20, 300}, {30, 12});
    EXPECT_EQ(window->pos(), start + QPoint(30, 12));

    QTest::mousePress(Find<QWidget>(QStringLiteral("功能")), Qt::LeftButton);
    // Taken again after the section change, so only the second drag is measured.
    const QPoint before = window->pos();
    DragBy(Find<QTabWidget>(QStringLiteral("选择夹1"))->widget(1), {20, 300}, {30, 12});
    EXPECT_EQ(window->pos(), before);
}

// The tab control changes pages only through the links: its own Ctrl+Tab cycling would show
// another page while the links, the slider and drag-anywhere still say section 0.
TEST_F(MainWindowTest, CtrlTabNeverSwitchesSections) {
    StartWindow();
    auto* tabs = Find<QTabWidget>(QStringLiteral("选择夹1"));
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    // Ctrl+Shift+Tab is sent in both forms, as Key_Backtab and as Key_Tab with Shift, because a
    // handler that knows one of them would let the other through.
    const Key keys[] = {{Qt::Key_Tab, Qt::ControlModifier},
                        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier}};
    // The first and the last page, so a step that wraps around at either end is noticed too. With
    // three focus widgets and three keys this makes 18 combinations.
    for (int section : {0, 2}) {
        for (const char* focus : {"编辑框_搜索框", "超级列表框1", "选择夹1"}) {
            for (const Key& key : keys) {
                // Selects the section anew for each key, so one failure does not carry over into
                // the combinations after it.
                QTest::mousePress(Find<QWidget>(QString::fromUtf8(section == 0 ? "首页" : "其他")),
                                  Qt::LeftButton);
                QTest::keyClick(Find<QWidget>(QString::fromUtf8(focus)), key.key, key.modifiers);
                EXPECT_EQ(tabs->currentIndex(), section) << focus << " key " << key.key;
                EXPECT_EQ(window->CurrentSection(), section);
                EXPECT_EQ(window->DragAnywhere(), section == 0);
            }
        }
    }
}

TEST_F(MainWindowTest, ContextMenuActsOnTheLastWrittenValues) {
    StartWindow();
    QMenu* menu = window->ContextMenu();
    EXPECT_EQ(menu->objectName(), QStringLiteral("菜单"));
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    const char* captions[] = {"打开网站简介", "复制影片名称", "复制图片地址"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(actions[i]->text(), QString::fromUtf8(captions[i]));

    struct Case {
        const char* title;
        const char* picture;
        const char* link;
        int item;
        std::vector<Text> clipboard;  // after the item
        std::vector<Text> browsed;
    };
    // Must outlive the cases, which keep pointers into it from c_str().
    const Text page = web.Root() + "/about/1";
    // The expected lists are cumulative. Copying an empty picture address still writes to the
    // clipboard, hence the "" as third entry. The last two cases leave both lists as they were,
    // which shows that the refused links opened nothing.
    const std::vector<Case> cases = {
        {"星河长歌", "http://pic.sample/1.jpg", page.c_str(), 1, {Gbk("星河长歌")}, {}},
        {"星河长歌",
         "http://pic.sample/1.jpg",
         page.c_str(),
         2,
         {Gbk("星河长歌"), "http://pic.sample/1.jpg"},
         {}},
        {"夏日海风", "", page.c_str(), 2, {Gbk("星河长歌"), "http://pic.sample/1.jpg", ""}, {}},
        {"夏日海风", "", page.c_str(), 0, {Gbk("星河长歌"), "http://pic.sample/1.jpg", ""}, {page}},
        // Only web addresses reach the browser.
        {"x",
         "",
         "javascript:alert(1)",
         0,
         {Gbk("星河长歌"), "http://pic.sample/1.jpg", ""},
         {page}},
        {"x",
         "",
         "file:///etc/passwd",
         0,
         {Gbk("星河长歌"), "http://pic.sample/1.jpg", ""},
         {page}},
    };
    for (const Case& c : cases) {
        // Replaces the values between two triggers of the same QAction objects, so an action that
        // had kept the values from its creation would fail. The menu itself is never opened.
        window->Context() = {Gbk(c.title), c.picture, c.link};
        actions[c.item]->trigger();
        EXPECT_EQ(services->clipboard, c.clipboard) << c.title << " item " << c.item;
        EXPECT_EQ(services->browsed, c.browsed) << c.link;
    }
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgram) {
    StartWindow();
    window->close();
    // Exactly one end with code 0: ending twice, or with another code, fails.
    EXPECT_EQ(services->endCodes, std::vector<int>{0});
}

// Closing the window while the start-up waits for a silent server ends the program at once:
// the transfer in flight is aborted and nothing of the start-up follows (no further reads,
// no connection test, no message box).
TEST_F(MainWindowTest, ClosingDuringTheStartupEndsAtOnce) {
    testsupport::LoopbackServer silent;
    silent.SetMode(testsupport::LoopbackServer::Mode::Silent);
    testsupport::LoopbackServer configServer;
    // This server does answer, but the advert address in its document points to the silent one, so
    // the start-up gets past the configuration and waits at the first picture.
    configServer.Route("/lizhou.txt",
                       testsupport::Reply::Http("200 OK", {"Content-Type: text/html"},
                                                "GGTP" + silent.Url("/advert") + "#MS1#BBHv1.6#"));
    struct Case {
        const char* waitsFor;
        std::string config;  // the configuration address
        std::string probe;   // "" keeps the sample web's probe
        std::size_t reads;   // picture reads begun before the close
    };
    // Each case stops the start-up one stage later, and the read count proves which stage it had
    // reached: no picture before the configuration is there, one while the advert is awaited,
    // three once the probe runs.
    const Case cases[] = {
        {"the configuration document", silent.Url("/lizhou.txt"), "", 0},
        {"the advert picture", configServer.Url("/lizhou.txt"), "", 1},
        {"the probe", "", silent.Url("/probe"), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitsFor);
        QElapsedTimer sinceClose;
        StartWindow("normal", [&](base::Settings& s) {
            if (!c.config.empty()) s.configAddress = c.config;
            if (!c.probe.empty()) s.probeAddress = c.probe;
            // StartWindow returns only after the start-up, so the close has to come from a timer
            // that fires while it is still waiting.
            QTimer::singleShot(1500, [&] {
                sinceClose.start();
                window->close();
            });
        });
        // The timer is valid only if the close happened inside StartWindow. Without this check, a
        // start-up that never waited would be measured with a clock that was never started.
        ASSERT_TRUE(sinceClose.isValid()) << "the start-up ended before the close";
        EXPECT_LT(sinceClose.elapsed(), 1000) << "the start-up went on after the close";
        EXPECT_FALSE(running);
        // Only the end is recorded: a transfer aborted by the close must not be reported as a
        // network failure, which would put "message" before it.
        EXPECT_EQ(services->calls, std::vector<std::string>{"end"});
        EXPECT_EQ(services->endCodes, std::vector<int>{0});
        EXPECT_EQ(services->reads.size(), c.reads);
    }
}

// One start: the configuration's name as StartWindow takes it, whether the connection test fails,
// and what must follow. `calls` is in order, so a message has to come before the browser and the
// end.
struct RunModeCase {
    const char* config;
    bool probeFails;
    bool running;
    std::vector<std::string> calls;
};

class RunModeTest : public MainWindowTest, public ::testing::WithParamInterface<RunModeCase> {};

TEST_P(RunModeTest, AppliesTheRunModeAfterTheConnectionTest) {
    const RunModeCase& c = GetParam();
    StartWindow(c.config, [&c](base::Settings& s) {
        if (c.probeFails) s.probeAddress = "http://127.0.0.1:1/probe";  // nothing listens there
    });
    EXPECT_EQ(running, c.running);
    EXPECT_EQ(services->calls, c.calls);
    if (!c.running) {
        EXPECT_EQ(services->endCodes, std::vector<int>{0});
    }
    // The pictures were read before the test and the run mode, whatever they decide.
    EXPECT_EQ(services->reads.size(), 3u);

    const base::RemoteConfig& config = window->Startup().config;
    // Asked first because a failed test outranks the mode: "update" without a connection must show
    // the network message and neither the update text nor a browser page.
    if (c.probeFails) {
        ASSERT_EQ(services->messages.size(), 1u);
        EXPECT_EQ(services->messages[0].text, Gbk("网络故障，请联系管理员。"));
        EXPECT_FALSE(services->messages[0].title.has_value());
    } else if (std::string(c.config) == "update") {
        ASSERT_EQ(services->messages.size(), 1u);
        EXPECT_EQ(services->messages[0].text, config.tz1);
        EXPECT_NE(config.tz1.find("\r\n"), Text::npos);
        EXPECT_EQ(config.tz1.find('/'), Text::npos);
        // Only the update message carries a title; the network and notice messages are expected
        // without one.
        EXPECT_EQ(services->messages[0].title, std::optional<Text>(Gbk("更新提示：")));
        ASSERT_FALSE(config.xzdz.empty());
        EXPECT_EQ(services->browsed, std::vector<Text>{config.xzdz});
        // rfind with position 0 can match only at the start, so this tests that the address begins
        // with the sample web's root.
        EXPECT_EQ(config.xzdz.rfind(web.Root(), 0), 0u);
    } else if (std::string(c.config) == "notice") {
        ASSERT_EQ(services->messages.size(), 1u);
        EXPECT_EQ(services->messages[0].text, config.tz2);
        EXPECT_NE(config.tz2.find("\r\n"), Text::npos);
        EXPECT_FALSE(services->messages[0].title.has_value());
    } else {
        EXPECT_TRUE(services->messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RunModeTest,
    ::testing::Values(RunModeCase{"normal", false, true, {}},
                      RunModeCase{"end", false, false, {"end"}},
                      RunModeCase{"update", false, false, {"message", "browse", "end"}},
                      RunModeCase{"notice", false, false, {"message", "end"}},
                      RunModeCase{"normal", true, false, {"message", "end"}},
                      // A failed test ends the program before the run mode is looked at.
                      RunModeCase{"update", true, false, {"message", "end"}}),
    [](const ::testing::TestParamInfo<RunModeCase>& mode) {
        // Test names must be unique within the suite, and "normal" and "update" each occur twice;
        // the suffix gives "update" and "update_NoConnection".
        return std::string(mode.param.config) + (mode.param.probeFails ? "_NoConnection" : "");
    });

}  // namespace
}  // namespace guitest
