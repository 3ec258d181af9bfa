// The slides section in the real main window against the sample web: platform choice by
// width, channel changes, the Youku lock, a newer fetch replacing an older one, the row
// handlers and the shared menu.
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "slides/gui/slides_page.h"
#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

constexpr int kFetchTimeoutMs = 10000;
const char* const kPlatforms[] = {"腾讯", "搜狐", "爱奇艺", "优酷", "芒果", "乐视", "PPTV"};

class SlidesPageTest : public MainWindowTest {
protected:
    void SetUp() override { StartWindow(); }

    QPushButton* Button(const char* caption) const {
        return Find<QPushButton>(QStringLiteral("超级按钮") + QString::fromUtf8(caption) +
                                 QStringLiteral("幻灯片"));
    }
    QComboBox* Channels() const { return Find<QComboBox>(QStringLiteral("组合框1")); }
    QTreeWidget* List() const { return Find<QTreeWidget>(QStringLiteral("超级列表框_幻灯片获取")); }
    widgets::PictureBox* Picture() const {
        return Find<widgets::PictureBox>(QStringLiteral("图片框_幻灯片"));
    }

    // The user picks channel index i in the box.
    void PickChannel(int i) {
        Channels()->setCurrentIndex(i);
        emit Channels()->activated(i);
    }
    // Waits for six rows whose titles carry `mark` (the sample titles name their page).
    bool WaitForRows(const QString& mark) {
        return WaitUntil(
            [this, mark] {
                return List()->topLevelItemCount() == 6 &&
                       List()->topLevelItem(5)->text(1).contains(mark);
            },
            kFetchTimeoutMs);
    }
    int RowsWithout(const QString& mark) const {
        int count = 0;
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            count += List()->topLevelItem(i)->text(1).contains(mark) ? 0 : 1;
        return count;
    }
    QString ActiveCaptions() const {
        QString active;
        for (const char* caption : kPlatforms)
            if (Button(caption)->width() == 80) active += QString::fromUtf8(caption);
        return active;
    }
    std::vector<bool> OthersEnabled() const {
        std::vector<bool> enabled;
        for (const char* caption : kPlatforms)
            if (std::string(caption) != "优酷") enabled.push_back(Button(caption)->isEnabled());
        enabled.push_back(Channels()->isEnabled());
        return enabled;
    }
};

TEST_F(SlidesPageTest, PlatformsChannelsAndEntering) {
    EXPECT_EQ(ActiveCaptions(), QStringLiteral(""));
    QStringList channels;
    for (int i = 0; i < Channels()->count(); ++i) channels << Channels()->itemText(i);
    EXPECT_EQ(channels,
              (QStringList{QStringLiteral("首页"), QStringLiteral("电影"), QStringLiteral("电视剧"),
                           QStringLiteral("综艺"), QStringLiteral("动漫")}));
    EXPECT_EQ(Channels()->currentIndex(), 0);

    window->ShowSection(2);  // enters on Tencent
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("腾讯"));
    EXPECT_EQ(Button("腾讯")->geometry(), QRect(29, 20, 80, 30));
    ASSERT_TRUE(WaitForRows(QStringLiteral("腾讯首页")));
    EXPECT_EQ(List()->topLevelItem(0)->text(0), QStringLiteral("1"));

    QTest::mouseClick(Button("搜狐"), Qt::LeftButton);
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("搜狐"));
    for (const char* caption : kPlatforms) {
        if (std::string(caption) == "搜狐") continue;
        EXPECT_EQ(Button(caption)->geometry(), QRect(41, Button(caption)->y(), 68, 30)) << caption;
    }
    ASSERT_TRUE(
        WaitForRows(QStringLiteral("搜狐剧集")));  // Sohu's home channel reads its drama page

    PickChannel(1);  // the active platform again, with the new channel
    ASSERT_TRUE(WaitForRows(QStringLiteral("搜狐电影")));
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("搜狐"));

    // The active platform's button fetches nothing: the rows stay as they are.
    List()->topLevelItem(0)->setText(1, QStringLiteral("marked"));
    QTest::mouseClick(Button("搜狐"), Qt::LeftButton);
    Idle(500);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), QStringLiteral("marked"));

    window->ShowSection(0);
    window->ShowSection(2);  // back to Tencent, fetched with the current channel
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("腾讯"));
    ASSERT_TRUE(WaitForRows(QStringLiteral("腾讯电影")));
    List()->topLevelItem(0)->setText(1, QStringLiteral("marked"));
    window->ShowSection(2);  // Tencent still active: nothing
    Idle(500);
    EXPECT_EQ(List()->topLevelItem(0)->text(1), QStringLiteral("marked"));
}

TEST_F(SlidesPageTest, YoukuHomeLocksTheOtherControlsUntilItEnds) {
    web.SetPageDelay("/slides/YoukuHome/", std::chrono::milliseconds(1500));
    window->ShowSection(2);
    ASSERT_TRUE(WaitForRows(QStringLiteral("腾讯首页")));
    QTest::mouseClick(Button("优酷"), Qt::LeftButton);
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, false));
    EXPECT_TRUE(Button("优酷")->isEnabled());
    QTest::mouseClick(Button("芒果"), Qt::LeftButton);  // disabled: no effect
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("优酷"));
    ASSERT_TRUE(WaitForRows(QStringLiteral("优酷首页")));
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, true));

    // Another Youku channel locks nothing, and its end enables all the same.
    web.SetPageDelay("/slides/YoukuFilm/", std::chrono::milliseconds(800));
    PickChannel(1);
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, true));
    ASSERT_TRUE(WaitForRows(QStringLiteral("优酷电影")));
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, true));

    // A locked Youku fetch overtaken by the section's entry action does not stay locked.
    PickChannel(0);
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, false));
    window->ShowSection(2);
    EXPECT_EQ(ActiveCaptions(), QStringLiteral("腾讯"));
    EXPECT_EQ(OthersEnabled(), std::vector<bool>(7, true));
    ASSERT_TRUE(WaitForRows(QStringLiteral("腾讯首页")));
    Idle(1800);
    EXPECT_EQ(RowsWithout(QStringLiteral("腾讯首页")), 0);
}

TEST_F(SlidesPageTest, TheFetchStartedLastFillsTheList) {
    web.SetPageDelay("/slides/Tencent/", std::chrono::milliseconds(1500));
    window->ShowSection(2);  // Tencent, slow
    QTest::mouseClick(Button("芒果"), Qt::LeftButton);
    QTest::mouseClick(Button("PPTV"), Qt::LeftButton);
    PickChannel(3);
    ASSERT_TRUE(WaitForRows(QStringLiteral("PPTV综艺")));
    Idle(2000);  // the Tencent page would have come by now
    EXPECT_EQ(List()->topLevelItemCount(), 6);
    EXPECT_EQ(RowsWithout(QStringLiteral("PPTV综艺")), 0);
}

// A hostile carousel page (1.3 million entries, about 60 MB) still being read and cut when
// the user picks another platform: the click returns at once and the new rows come.
TEST_F(SlidesPageTest, AHugePageSupersededByAClickDoesNotHoldTheWindow) {
    std::string page = "slider_nav";
    const std::string entry = "href=\"v\"data-bgimage=\"p\"<div class=\"tit\">t</div>";  // 48 bytes
    page.reserve(entry.size() * 1300000 + 32);
    for (int i = 0; i < 1300000; ++i) page += entry;
    page += "slider_mask";
    testsupport::LoopbackServer tencent;
    tencent.Route("/t/", testsupport::Reply::Http(
                             "200 OK", {"Content-Type: text/html; charset=utf-8"}, page));
    page.clear();
    page.shrink_to_fit();
    TearDown();
    StartWindow("normal",
                [&tencent](base::Settings& s) { s.slideSites["Tencent"] = tencent.Url("/t"); });

    window->ShowSection(2);  // Tencent: the huge page
    ASSERT_TRUE(tencent.WaitForRequests(1, std::chrono::seconds(5)));
    Idle(700);  // on its way in, or being cut
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(Button("芒果"), Qt::LeftButton);
    const qint64 clickMs = clock.elapsed();
    ASSERT_TRUE(WaitForRows(QStringLiteral("芒果首页")));
    const qint64 rowsMs = clock.elapsed();
    std::printf("slides: superseding a 60 MB page: click %lld ms, new rows after %lld ms\n",
                static_cast<long long>(clickMs), static_cast<long long>(rowsMs));
    EXPECT_LT(clickMs, 300);
    EXPECT_LT(rowsMs, 4000);
    Idle(500);
    EXPECT_EQ(RowsWithout(QStringLiteral("芒果首页")), 0);
    window.reset();  // its workers end before the server goes
}

TEST_F(SlidesPageTest, RowsPreviewPictureClickAndTheSharedMenu) {
    window->ShowSection(2);
    ASSERT_TRUE(WaitForRows(QStringLiteral("腾讯首页")));
    auto& context = window->Context();
    // No current row: the picture click copies nothing.
    QTest::mouseClick(Picture(), Qt::LeftButton);
    EXPECT_TRUE(services->clipboard.empty());

    List()->setCurrentItem(List()->topLevelItem(0));
    EXPECT_EQ(Q(context.pictureAddress), List()->topLevelItem(0)->text(2));
    EXPECT_TRUE(WaitUntil([this] { return Picture()->HasPicture(); }, 5000));
    QTest::mouseClick(Picture(), Qt::LeftButton);
    ASSERT_EQ(services->clipboard.size(), 1u);
    EXPECT_EQ(Q(services->clipboard.back()), List()->topLevelItem(0)->text(2));

    // The last entry's picture is protocol-relative: "https:" in front, which the sample
    // web (plain http) does not answer, so the preview stays empty; the row counts all the same.
    const QTreeWidgetItem* row = List()->topLevelItem(5);
    RightClick(List(), List()->visualItemRect(row).center());
    EXPECT_TRUE(row->text(2).startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(WaitUntil([this] { return !Picture()->HasPicture(); }, 5000));
    EXPECT_EQ(Q(context.title), row->text(1));
    EXPECT_EQ(Q(context.link), row->text(3));
    EXPECT_EQ(Q(context.pictureAddress), row->text(2));
    ASSERT_TRUE(window->ContextMenu()->isVisible());
    window->ContextMenu()->actions()[1]->trigger();  // 复制影片名称
    window->ContextMenu()->actions()[0]->trigger();  // 打开网站简介
    window->ContextMenu()->hide();
    EXPECT_EQ(Q(services->clipboard.back()), row->text(1));
    ASSERT_EQ(services->browsed.size(), 1u);
    EXPECT_EQ(Q(services->browsed.back()), row->text(3));
}

}  // namespace
// A carousel page that gave nothing says so where its entries would be, and why.
class SlidesFailureTest : public MainWindowTest {};

TEST_F(SlidesFailureTest, APageThatGaveNothingSaysWhyWhereTheEntriesWouldBe) {
    testsupport::LoopbackServer pages;
    pages.Route("/", testsupport::Reply::Http("200 OK", {"Content-Type: text/html"},
                                              "<html>nothing here</html>"));
    const int closed = testsupport::ClosedPort();
    StartWindow("normal", [&](base::Settings& s) {
        s.slideSites["Tencent"] = "http://127.0.0.1:" + std::to_string(closed);
        s.slideSites["Sohu"] = pages.Url("");
    });
    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框_幻灯片获取"));
    auto note = [list] {
        auto* label = list->viewport()->findChild<QLabel*>(QStringLiteral("标签_列表提示"));
        return label && label->isVisible() ? label->text() : QString();
    };
    window->ShowSection(2);  // 腾讯 首页
    ASSERT_TRUE(WaitUntil([&] { return !note().isEmpty(); }, kFetchTimeoutMs));
    EXPECT_EQ(note(), QStringLiteral("没有取到幻灯片（连不上）"));
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮搜狐幻灯片")), Qt::LeftButton);
    ASSERT_TRUE(
        WaitUntil([&] { return note() == QStringLiteral("没有取到幻灯片（页面里没有找到内容）"); },
                  kFetchTimeoutMs))
        << note().toStdString();
}

}  // namespace guitest
