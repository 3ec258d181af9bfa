// The search section against the sample web: a full search, stopping it by the button
// and by Enter, clearing the word during a search, 宅男福利 and the category listing.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <chrono>

#include "support/gui/main_window_fixture.h"
#include "support/loopback_server.h"
#include "widgets/picture_box.h"

namespace guitest {
namespace {

const QString kIdle = QStringLiteral("搜全网");
const QString kStop = QStringLiteral("停止搜索");
const QString kWelcome = QStringLiteral("欢迎使用栗舟！");
constexpr int kSearchTimeoutMs = 30000;

class SearchPageTest : public MainWindowTest {
protected:
    void SetUp() override { StartWindow(); }

    QLineEdit* Box() const { return Find<QLineEdit>(QStringLiteral("编辑框_搜索框")); }
    QPushButton* Button() const { return Find<QPushButton>(QStringLiteral("超级按钮_搜全网")); }
    QPushButton* Listing() const { return Find<QPushButton>(QStringLiteral("超级按钮_显示隐藏")); }
    QTreeWidget* List() const { return Find<QTreeWidget>(QStringLiteral("超级列表框1")); }
    QLabel* Status() const { return Find<QLabel>(QStringLiteral("透明标签_状态")); }
    QLabel* CopyHint() const { return Find<QLabel>(QStringLiteral("透明标签_复制提示")); }
    widgets::PictureBox* Cover() const {
        return Find<widgets::PictureBox>(QStringLiteral("图片框_简介图"));
    }

    bool WaitForFinalMessage() {
        return WaitUntil(
            [this] { return Status()->text().startsWith(QStringLiteral("资源已全部加载完毕")); },
            kSearchTimeoutMs);
    }

    // Every row's 序号 is its 1-based place in the whole list.
    void ExpectContinuousNumbers() const {
        for (int i = 0; i < List()->topLevelItemCount(); ++i)
            EXPECT_EQ(List()->topLevelItem(i)->text(0), QString::number(i + 1)) << "row " << i;
    }

    struct Snapshot {
        int rows;
        QString status;
        QString caption;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        return {List()->topLevelItemCount(), Status()->text(), Button()->text()};
    }
};

TEST_F(SearchPageTest, SearchFillsRowsFromSeveralSitesInSiteOrder) {
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_EQ(Button()->text(), kStop);
    ASSERT_TRUE(WaitForFinalMessage());

    struct Row {
        const char* site;
        const char* title;
        int siteNumber;
    };
    // The sites carrying a 星河 title, in the order of the site table.
    const Row expected[] = {
        {"花园影视", "星河长歌", 1},   {"极速云", "星河长歌", 2},
        {"永久资源网", "星河长歌", 3}, {"速度牛", "星河彼岸", 5},
        {"OK资源网", "星河彼岸", 6},   {"我爱资源网", "星河长歌", 7},
        {"最新资源网", "星河长歌", 9}, {"百万资源网", "星河彼岸", 10},
        {"97资源网", "星河长歌", 12},  {"酷云资源网", "星河彼岸", 15},
        {"C值资源站", "星河彼岸", 16},
    };
    const int n = static_cast<int>(std::size(expected));
    ASSERT_EQ(List()->topLevelItemCount(), n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* row = List()->topLevelItem(i);
        EXPECT_EQ(row->text(1), QString::fromUtf8(expected[i].title)) << i;
        EXPECT_EQ(row->text(2), QString::fromUtf8(expected[i].site)) << i;
        // 地址: the site's own root, then the detail link.
        EXPECT_TRUE(row->text(3).startsWith(Q(settings.SiteRoot(expected[i].siteNumber)) + u'/'))
            << row->text(3).toStdString();
        EXPECT_FALSE(row->text(4).isEmpty()) << i;
        EXPECT_FALSE(row->text(5).isEmpty()) << i;
    }
    ExpectContinuousNumbers();
    EXPECT_EQ(Status()->text(),
              QStringLiteral("资源已全部加载完毕！总共加载了11个与【星河】有关的资源。"));
    EXPECT_EQ(Button()->text(), kIdle);
}

enum class StopBy { Button, Enter };

class StopTest : public SearchPageTest, public ::testing::WithParamInterface<StopBy> {};

TEST_P(StopTest, StopsAtOnceAndNothingArrivesAfterwards) {
    // Site 2 hangs, so the search is surely running when it is stopped.
    web.SetSiteDelay(2, std::chrono::milliseconds(4000));
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return List()->topLevelItemCount() == 1; }, kSearchTimeoutMs));
    Idle(100);  // well inside site 2's answer

    // What Enter must put back: the advert in the cover box and an empty copy hint.
    Cover()->SetPictureBytes({});
    CopyHint()->setText(QStringLiteral("单击复制图片地址"));

    const auto start = std::chrono::steady_clock::now();
    if (GetParam() == StopBy::Button)
        QTest::mouseClick(Button(), Qt::LeftButton);
    else
        QTest::keyClick(Box(), Qt::Key_Return);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(500));

    const Snapshot stopped = Take();
    EXPECT_EQ(stopped, (Snapshot{1, kWelcome, kIdle}));
    if (GetParam() == StopBy::Enter) {
        EXPECT_TRUE(Cover()->HasPicture());
        EXPECT_EQ(CopyHint()->text(), QString());
    }
    // Longer than the rest of site 2's delay and several 300 ms pauses.
    Idle(4500);
    EXPECT_EQ(Take(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Ways, StopTest, ::testing::Values(StopBy::Button, StopBy::Enter),
                         [](const auto& way) {
                             return std::string(way.param == StopBy::Button ? "Button" : "Enter");
                         });

TEST_F(SearchPageTest, EnterStartsASearchWhenIdle) {
    web.SetSiteDelay(1, std::chrono::milliseconds(2000));
    Box()->setText(QStringLiteral("星河"));
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Button()->text(), kStop);
    EXPECT_TRUE(WaitUntil(
        [this] { return Status()->text() == QStringLiteral("正在加载资源中..."); }, 2000));
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Take(), (Snapshot{0, kWelcome, kIdle}));
}

TEST_F(SearchPageTest, ClearingTheWordDuringASearchGivesTheNoWordMessage) {
    web.SetSiteDelay(2, std::chrono::milliseconds(1500));  // time to edit the box
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return List()->topLevelItemCount() == 1; }, kSearchTimeoutMs));
    Box()->clear();  // the sites after this one are asked with an empty word
    ASSERT_TRUE(WaitForFinalMessage());
    const int rows = List()->topLevelItemCount();
    EXPECT_LE(rows, 2);  // site 1, and site 2 when it was asked before the edit
    EXPECT_EQ(Status()->text(),
              QStringLiteral("资源已全部加载完毕！总共加载了%1个资源。").arg(rows));
    EXPECT_EQ(Button()->text(), kIdle);
}

TEST_F(SearchPageTest, ListingButtonStopsASearchThenLists) {
    web.SetSiteDelay(2, std::chrono::milliseconds(4000));
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([this] { return List()->topLevelItemCount() == 1; }, kSearchTimeoutMs));

    QTest::mouseClick(Listing(), Qt::LeftButton);
    EXPECT_EQ(Take(), (Snapshot{0, kWelcome, kIdle}));
    Idle(1500);
    EXPECT_EQ(Take(), (Snapshot{0, kWelcome, kIdle}));

    // The second press lists; the final message names the word left in the box.
    QTest::mouseClick(Listing(), Qt::LeftButton);
    EXPECT_EQ(Button()->text(), kIdle);
    ASSERT_TRUE(WaitForFinalMessage());
    const int rows = List()->topLevelItemCount();
    EXPECT_GT(rows, 0);
    ExpectContinuousNumbers();
    EXPECT_EQ(Status()->text(),
              QStringLiteral("资源已全部加载完毕！总共加载了%1个与【星河】有关的资源。").arg(rows));
    EXPECT_EQ(Button()->text(), kIdle);
}

TEST_F(SearchPageTest, ListingFillsTheCategoryPagesInOrder) {
    Cover()->SetPictureBytes({});
    QTest::mouseClick(Listing(), Qt::LeftButton);
    EXPECT_TRUE(Cover()->HasPicture());  // the advert is back
    ASSERT_TRUE(WaitForFinalMessage());
    const int rows = List()->topLevelItemCount();
    ASSERT_GT(rows, 0);
    ExpectContinuousNumbers();
    EXPECT_EQ(Status()->text(),
              QStringLiteral("资源已全部加载完毕！总共加载了%1个资源。").arg(rows));

    // Rows come page by page: 极速云, 酷播资源网, OK资源网 (two pages), 影视资源帝国 (two pages).
    const QStringList order = {QStringLiteral("极速云"), QStringLiteral("酷播资源网"),
                               QStringLiteral("OK资源网"), QStringLiteral("影视资源帝国")};
    int last = 0;
    for (int i = 0; i < rows; ++i) {
        const QTreeWidgetItem* row = List()->topLevelItem(i);
        const int place = static_cast<int>(order.indexOf(row->text(2)));
        ASSERT_GE(place, 0) << row->text(2).toStdString();
        EXPECT_GE(place, last) << "row " << i;
        last = place;
        EXPECT_FALSE(row->text(1).contains(QStringLiteral("&nbsp;"))) << row->text(1).toStdString();
    }
    EXPECT_EQ(Button()->text(), kIdle);
}

}  // namespace
}  // namespace guitest

namespace guitest {
namespace {

// Site 3 is dead here: nothing listens at its root.
class SiteRecordTipTest : public SearchPageTest {
protected:
    void SetUp() override {
        StartWindow("normal", [](base::Settings& s) { s.siteRoots[2] = "http://127.0.0.1:1/s3"; });
    }
};

// Beside the sites, a collection-API source with thirty 星河 hits: more rows than the list shows.
class StatusPlaceTest : public SearchPageTest {
protected:
    void SetUp() override {
        std::string list;
        for (int i = 1; i <= 30; ++i)
            list += std::string(i > 1 ? "," : "") + R"({"vod_id":)" + std::to_string(i) +
                    R"(,"vod_name":"星河)" + std::to_string(i) + R"("})";
        api.Route("/api.php/provide/vod/?ac=videolist&wd=%E6%98%9F%E6%B2%B3",
                  testsupport::Reply::Http("200 OK", {"Content-Type: application/json"},
                                           R"({"code":1,"list":[)" + list + "]}"));
        StartWindow("normal", [this](base::Settings& s) {
            s.apiSites = {{Gbk("多片采集"), api.Url("/api.php/provide/vod/")}};
        });
    }
    testsupport::LoopbackServer api;
};

// The status label keeps its place while the rows leave it free and is never drawn over a
// row: while the rows come in, at the end, and with the list scrolled.
TEST_F(StatusPlaceTest, TheStatusLabelNeverLiesOverARow) {
    const QRect place(227, 175, 400, 14);
    EXPECT_EQ(Status()->geometry(), place);
    auto overARow = [this]() -> QString {
        const QRect label(
            List()->viewport()->mapFrom(Status()->parentWidget(), Status()->geometry().topLeft()),
            Status()->size());
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            const QRect row = List()->visualItemRect(List()->topLevelItem(i));
            if (row.isValid() && (row & List()->viewport()->rect()).intersects(label))
                return List()->topLevelItem(i)->text(1);
        }
        return {};
    };
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    QString covered;
    WaitUntil(
        [&] {
            if (covered.isEmpty()) covered = overARow();
            return Status()->text().startsWith(QStringLiteral("资源已全部加载完毕"));
        },
        30000);
    EXPECT_TRUE(covered.isEmpty()) << "over the row " << covered.toStdString();
    ASSERT_GT(List()->topLevelItemCount(), 20) << "enough rows to fill the list";
    EXPECT_TRUE(overARow().isEmpty());
    EXPECT_TRUE(Status()->isVisible());
    EXPECT_GE(Status()->y(), List()->geometry().bottom()) << "the rows fill the list: under it";
    EXPECT_LE(Status()->geometry().bottom(), 477) << "above the disclaimer";
    List()->scrollToBottom();
    EXPECT_TRUE(overARow().isEmpty()) << "scrolled to the end";

    // A new search empties the list: back in its place.
    Box()->setText(QStringLiteral("无此片"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_TRUE(WaitUntil([&] { return Status()->geometry() == place; }, 5000));
}

TEST_F(SiteRecordTipTest, TheStatusLabelsTooltipIsTheRecordOfTheSiteItShows) {
    struct Case {
        QString status;  // a site's status text
        QString tip;     // how its tooltip begins once the site is done
    };
    const Case cases[] = {
        {QStringLiteral("花园影视资源正在加载中..."), QStringLiteral("花园影视：HTTP 200，")},
        {QStringLiteral("极速云资源正在加载中..."), QStringLiteral("极速云：HTTP 200，")},
        {QStringLiteral("永久资源正在加载中..."),
         QStringLiteral("永久资源网：无应答（connect），0 行，")},
    };
    Box()->setText(QStringLiteral("星河"));
    QTest::mouseClick(Button(), Qt::LeftButton);
    for (const Case& c : cases) {
        ASSERT_TRUE(WaitUntil(
            [&] { return Status()->text() == c.status && !Status()->toolTip().isEmpty(); }, 10000))
            << c.status.toStdString() << " / " << Status()->toolTip().toStdString();
        EXPECT_TRUE(Status()->toolTip().startsWith(c.tip)) << Status()->toolTip().toStdString();
        EXPECT_TRUE(Status()->toolTip().endsWith(QStringLiteral(" 毫秒")))
            << Status()->toolTip().toStdString();
    }
    // The label lets presses through to the rows, so the list below shows its tooltip
    // when the pointer rests on the label.
    const QPoint onLabel = Status()->rect().center();
    QHelpEvent hover(QEvent::ToolTip,
                     List()->viewport()->mapFromGlobal(Status()->mapToGlobal(onLabel)),
                     Status()->mapToGlobal(onLabel));
    QApplication::sendEvent(List()->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), Status()->toolTip());
    // Another site's text replaces the record; the final message has none.
    ASSERT_TRUE(WaitUntil(
        [this] { return Status()->text() == QStringLiteral("酷播资源网正在加载中..."); }, 10000));
    EXPECT_FALSE(Status()->toolTip().startsWith(QStringLiteral("永久资源网")));
    ASSERT_TRUE(WaitForFinalMessage());
    EXPECT_EQ(Status()->toolTip(), QString());
}

}  // namespace
}  // namespace guitest
