// The menu window, the close confirmation, the about window and the update check, driven
// from the main window on the sample web.
#include <QLabel>
#include <QWebEngineView>

#include "side_windows/gui/update_window.h"
#include "support/gui/side_windows_fixture.h"

namespace guitest {
namespace {

using SideWindows = SideWindowsTest;

// The menu exists from start-up, hidden, and is kept 900 right of and 35 below the main window's
// corner: (50, 50) gives (950, 85), and a move to (100, 200) gives (1000, 235). The move must
// carry it along while it is hidden, because the click further down only shows it.
TEST_F(SideWindows, TheMenuIsMadeHiddenAndFollowsTheMainWindow) {
    StartWindow();
    QWidget* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->size(), QSize(140, 200));
    // Under the menu button from the start, and after every move.
    EXPECT_EQ(menu->pos(), QPoint(50 + 950 - 50, 50 + 35));
    window->move(100, 200);
    EXPECT_EQ(menu->pos(), QPoint(1000, 235));
    EXPECT_FALSE(menu->isVisible());

    const char* words[] = {"设置", "更新", "反馈", "关于", "最小化", "关闭"};
    // The steps are 30 or 31 pixels, so the tops are listed rather than computed. The last button
    // ends at 152 + 30 = 182, the panel's height.
    const int tops[] = {0, 31, 61, 91, 122, 152};
    auto* panel = menu->findChild<QWidget*>(QStringLiteral("图片框1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->geometry(), QRect(1, 1, 138, 182));
    for (int i = 0; i < 6; ++i) {
        auto* button = panel->findChild<QPushButton*>(QStringLiteral("超级按钮%1").arg(i + 1));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->geometry(), QRect(0, tops[i], 138, 30));
        // Each caption is filled up with trailing blanks to 24 bytes in GBK, where a Chinese
        // character takes two: 设置 is 4 bytes and 20 of padding, 最小化 is 6 and 18. Counting QString
        // characters would give a different number for each length of word.
        EXPECT_EQ(Gbk(button->text().toUtf8().constData()).size(), 24u) << words[i];
        EXPECT_TRUE(button->text().startsWith(QString::fromUtf8(words[i])));
        EXPECT_EQ(button->text().trimmed(), QString::fromUtf8(words[i]));
    }

    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮1")), Qt::LeftButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(1000, 235));
    // Another window taking the activation hides it.
    window->activateWindow();
    // Loss of activation arrives as an event, so the hiding is waited for and not read straight
    // after the call.
    EXPECT_TRUE(WaitUntil([&] { return !menu->isVisible(); }, 5000));
}

// Choose counts menu entries from 1 in the order of the captions, so 5 is 最小化. No window name is
// passed because this entry opens none.
TEST_F(SideWindows, MinimiseFromTheMenuMinimisesTheMainWindowAndHidesTheMenu) {
    StartWindow();
    Choose(5);
    EXPECT_TRUE(WaitUntil([&] { return window->isMinimized(); }, 5000));
    EXPECT_FALSE(Menu()->isVisible());
}

// The position is taken from where the main window is at the moment of the choice: with the window
// moved to x = 100, the confirmation stands 350 further right, at 450.
TEST_F(SideWindows, TheCloseConfirmationSitsLeftOfTheMainWindowsRightEdge) {
    StartWindow();
    window->move(100, 80);
    QWidget* confirm = Choose(6, QStringLiteral("CloseConfirmWindow"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->x(), 450);
    EXPECT_EQ(confirm->size(), QSize(300, 150));
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(Menu()->isVisible());
    for (const auto& [name, text] :
         {std::pair{"标签", "是否关闭"}, std::pair{"标签1", "确定要关闭吗？"}})
        EXPECT_EQ(confirm->findChild<QLabel*>(QString::fromUtf8(name))->text(),
                  QString::fromUtf8(text));

    QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("确定")), Qt::LeftButton);
    // The recording services only note the request to end, so the test process goes on and can
    // check that exactly one end with code 0 was asked for.
    EXPECT_EQ(services->endCodes, std::vector<int>{0});
}

TEST_F(SideWindows, CancellingTheConfirmationBringsTheMainWindowBackEnabled) {
    StartWindow();
    // Both ways out run on the same main window, so the second pass also shows that the first left
    // it fit to open the confirmation again.
    for (const char* closer : {"取消", "关闭"}) {
        QWidget* confirm = Choose(6, QStringLiteral("CloseConfirmWindow"));
        ASSERT_NE(confirm, nullptr) << closer;
        // Without this the enabled window found after closing would prove nothing.
        ASSERT_FALSE(window->isEnabled());
        QWidget* control = confirm->findChild<QWidget*>(QString::fromUtf8(closer));
        ASSERT_NE(control, nullptr) << closer;
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_TRUE(Gone(QStringLiteral("CloseConfirmWindow"))) << closer;
        EXPECT_TRUE(MainWindowInFront()) << closer;
        // Being in front and being active are separate: the activation may reach the window later,
        // hence the wait.
        EXPECT_TRUE(WaitUntil([&] { return window->isActiveWindow(); }, 5000)) << closer;
    }
    EXPECT_TRUE(services->endCodes.empty());
}

TEST_F(SideWindows, AboutWindowLinks) {
    StartWindow();
    QWidget* about = Choose(4, QStringLiteral("AboutWindow"));
    ASSERT_NE(about, nullptr);
    // Unlike the close confirmation, which leaves the main window visible but disabled, this
    // window hides it.
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(about->size(), QSize(460, 280));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("标签2"))->text(),
              QStringLiteral("版本：1.6.1.0.0"));
    auto* browser = about->findChild<QWebEngineView*>(QStringLiteral("超文本浏览框1"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->geometry(), QRect(408, 40, 32, 32));
    EXPECT_FALSE(browser->isVisible());

    // The three labels act differently: this one opens nothing, 联系作者 hands its address to the
    // system browser, and QQ群 loads its page in the window's own invisible browser.
    QTest::mouseClick(about->findChild<QLabel*>(QStringLiteral("标签_官网")), Qt::LeftButton);
    EXPECT_TRUE(services->browsed.empty());
    EXPECT_TRUE(browser->url().isEmpty());

    QTest::mouseClick(about->findChild<QLabel*>(QStringLiteral("标签_联系作者")), Qt::LeftButton);
    EXPECT_EQ(services->browsed, std::vector<Text>{settings.about.contact});

    QTest::mouseClick(about->findChild<QLabel*>(QStringLiteral("标签_QQ群")), Qt::LeftButton);
    EXPECT_TRUE(
        WaitUntil([&] { return browser->url().toString() == Q(settings.about.userGroup); }, 10000));
    // The address alone shows only that navigation was asked for. The report comes from the page
    // itself, so it proves that the page was loaded and ran in a browser nobody sees.
    auto groupPageRan = [&] {
        for (const auto& report : web.PlayedReports())
            if (report == "group=1") return true;
        return false;
    };
    EXPECT_TRUE(WaitUntil(groupPageRan, 20000));
    // Still the one entry from 联系作者: the group page must not go through the system browser as
    // well.
    EXPECT_EQ(services->browsed.size(), 1u);

    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("关闭")), Qt::LeftButton);
    EXPECT_TRUE(Gone(QStringLiteral("AboutWindow")));
    EXPECT_TRUE(MainWindowInFront());
}

struct UpdateCase {
    const char* config;  // the sample web's configuration document; "" for none (MS "")
    bool probeReachable;
    const char* status;  // the status line after the check
    // The service calls expected from the check, by name and in order, so for "update" the
    // download page has to be opened before the program ends.
    std::vector<std::string> calls;
    bool stays;  // the program goes on
};

// The cases differ in the configuration read at start-up and in whether the probe address answers.
// Each one starts a new main window, since both settings have to be in place before it runs.
TEST_F(SideWindows, EachOutcomeOfTheUpdateCheck) {
    const UpdateCase cases[] = {
        {"normal", true, "未发现新版本", {}, true},
        {"update",
         true,
         "发现新版本 v1.7\r\n修复了搜索偶尔中断的问题\r\n新增两个解析接口\r\n请前往下载页面更新",
         {"browse", "end"},
         false},
        {"end", true, "在线更新", {"end"}, false},
        {"notice", true, "在线更新", {"message", "end"}, false},
        {"", true, "没有取到版本信息（启动时读到的配置里没有），无法检测更新", {}, true},
        {"normal", false, "网络故障，请联系管理员。", {"end"}, false},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(std::string(c.config) + (c.probeReachable ? "" : " without connection"));
        // The start-up may end the program already (the recording services let it go on).
        StartWindow(*c.config ? c.config : "normal", [&](base::Settings& s) {
            // An empty config still starts with "normal" but points the address at a page that
            // gives no configuration, so the check finds no version to compare.
            if (!*c.config) s.configAddress = Gbk((web.Root() + "/config/none.html").c_str());
            if (!c.probeReachable) s.probeAddress = Gbk("http://127.0.0.1:1/probe");
        });
        // Start-up may have recorded calls of its own, for example with "end". They are dropped
        // here so that the comparisons below see the check's calls alone.
        services->calls.clear();
        services->browsed.clear();
        services->messages.clear();
        services->endCodes.clear();

        auto* update = qobject_cast<side_windows::gui::UpdateWindow*>(
            Choose(2, QStringLiteral("UpdateWindow")));
        ASSERT_NE(update, nullptr);
        EXPECT_FALSE(window->isVisible());
        auto* status = update->findChild<QLabel*>(QStringLiteral("标签_更新显示"));
        // "end" and "notice" expect this same text afterwards: in those cases the check leaves the
        // status line as it was.
        EXPECT_EQ(status->text(), QStringLiteral("在线更新"));
        QTest::mouseClick(update->findChild<QPushButton*>(QStringLiteral("更新5")), Qt::LeftButton);
        EXPECT_TRUE(WaitUntil([&] { return !update->Checking(); }, 15000));
        Idle(50);  // the check's report
        EXPECT_EQ(status->text(), Q(Gbk(c.status)));
        EXPECT_EQ(services->calls, c.calls);
        // This loop passes when nothing was recorded; the number of ends is already fixed by the
        // comparison of calls.
        for (int code : services->endCodes) EXPECT_EQ(code, 0);
        if (std::string(c.config) == "update") {
            EXPECT_EQ(services->browsed,
                      std::vector<Text>{Gbk((web.Root() + "/download.html").c_str())});
        }
        if (std::string(c.config) == "notice") {
            ASSERT_EQ(services->messages.size(), 1u);
            EXPECT_EQ(services->messages[0].text,
                      Gbk("服务器正在维护\r\n预计两小时后恢复\r\n给您带来的不便敬请谅解"));
        }
        EXPECT_TRUE(update->findChild<QPushButton*>(QStringLiteral("关闭"))->isVisible());

        // 取消 brings the hidden main window back to the front.
        QTest::mouseClick(update->findChild<QPushButton*>(QStringLiteral("确定")), Qt::LeftButton);
        EXPECT_TRUE(Gone(QStringLiteral("UpdateWindow")));
        // This holds for the cases that asked for an end too, because the recorded end closes
        // nothing.
        EXPECT_TRUE(MainWindowInFront());
        // Ends this case's window so that the next one starts afresh. The framework calls TearDown
        // again after the last case, so it has to bear a second call.
        TearDown();
    }
}

}  // namespace
}  // namespace guitest
