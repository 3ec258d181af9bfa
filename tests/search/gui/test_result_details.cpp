// The result details against the sample web: a selection enables exactly the source
// buttons whose platforms got episodes and shows the cover; a later selection overtakes
// an earlier one still loading; the cover click copies per site; rows without a loadable
// page disable every button; a search start brings the advert back and keeps the buttons.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <optional>
#include <set>

#include "sampleweb/catalogue.h"
#include "sampleweb/play_lists.h"
#include "search/gui/result_details.h"
#include "search/gui/result_item.h"
#include "search/gui/search_page.h"
#include "search/site_table.h"
#include "support/gui/main_window_fixture.h"
#include "widgets/picture_box.h"
#include "widgets/qt_text.h"

namespace guitest {
namespace {

// Each test starts its own window against the sample web, in most cases fills the list with a real
// search, then selects a row and waits for detailShown before comparing what is on screen. The
// expected buttons and covers are worked out from the sample web's own catalogue and play lists by
// the fixture's helpers, keyed by the item id and site number read from the row itself. The signal
// spy has to exist before the detail can arrive, so it is usually made just before the click.
// Delays set on the sample web put loads and checks in a known order.
constexpr int kDetailTimeoutMs = 10000;

// Text of the hint from the moment a row is selected until the hint is pressed.
const QString kHint = QStringLiteral("单击复制图片地址");
const QString kCopied = QStringLiteral("图片地址已复制");

// The sample web's play lists and the button their platform belongs to.
const std::map<sampleweb::PlayKind, const char*> kButtonOfKind = {
    {sampleweb::PlayKind::Tencent, "超级按钮_腾讯"},
    {sampleweb::PlayKind::Youku, "超级按钮_优酷"},
    {sampleweb::PlayKind::Iqiyi, "超级按钮_爱奇艺"},
    {sampleweb::PlayKind::Sohu, "超级按钮_搜狐"},
    {sampleweb::PlayKind::MangoTv, "超级按钮_芒果"},
    {sampleweb::PlayKind::LeTv, "超级按钮_乐视"},
    {sampleweb::PlayKind::Wasu, "超级按钮_华数"},
    {sampleweb::PlayKind::Pptv, "超级按钮_PPTV聚力"},
    {sampleweb::PlayKind::CloudPlay, "超级按钮_酷云"},
    {sampleweb::PlayKind::M3u8, "超级按钮_m3u8"},
    {sampleweb::PlayKind::Mp4, "超级按钮_mp4"},
    {sampleweb::PlayKind::Other, "超级按钮_其他"},
};

// The helpers fall into two groups: some read what the window shows now, the others work out from
// a row what it ought to show. Tests compare one with the other, so both describe buttons by
// object name and pictures as RGB32 images.
class ResultDetailsTest : public MainWindowTest {
protected:
    void SetUp() override { StartWindow(); }

    QLineEdit* Box() const { return Find<QLineEdit>(QStringLiteral("编辑框_搜索框")); }
    QPushButton* SearchButton() const {
        return Find<QPushButton>(QStringLiteral("超级按钮_搜全网"));
    }
    QTreeWidget* List() const { return Find<QTreeWidget>(QStringLiteral("超级列表框1")); }
    QLabel* Status() const { return Find<QLabel>(QStringLiteral("透明标签_状态")); }
    QLabel* CopyHint() const { return Find<QLabel>(QStringLiteral("透明标签_复制提示")); }
    widgets::PictureBox* Cover() const {
        return Find<widgets::PictureBox>(QStringLiteral("图片框_简介图"));
    }
    search::gui::ResultDetails* Details() const { return window->Details(); }

    // Looks for the exact site name in column 2. The count check does not stop the test, so with
    // no match the caller gets null and must assert on it; with several it gets the first.
    QTreeWidgetItem* RowOfSite(const char* site) const {
        const auto rows = List()->findItems(QString::fromUtf8(site), Qt::MatchExactly, 2);
        EXPECT_EQ(rows.size(), 1) << site;
        return rows.isEmpty() ? nullptr : rows.front();
    }

    // A click on the row, as the user selects it.
    void Click(QTreeWidgetItem* row) {
        // The click goes to a point in the viewport, so a row below the visible part must be
        // scrolled in first or the click would miss it.
        List()->scrollToItem(row);
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                          List()->visualItemRect(row).center());
        // A fatal failure here leaves only this helper; the calling test goes on to its next line.
        ASSERT_EQ(List()->currentItem(), row);
    }

    // Takes the digits from the detail address in column 3: ".../?m=vod-detail-id-12.html" gives
    // 12. An address without that pattern gives 0.
    static int ItemIdOf(const QTreeWidgetItem* row) {
        const auto match =
            QRegularExpression(QStringLiteral("vod-detail-id-(\\d+)")).match(row->text(3));
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }

    // Turns the site name in column 2 into its number in the site table, or 0 for a name the table
    // does not hold.
    static int SiteNumberOf(const QTreeWidgetItem* row) {
        const search::ResourceSite* site = search::SiteByName(widgets::ToText(row->text(2)));
        return site ? site->number : 0;
    }

    // The buttons the sample web's page of this row should enable, from its play lists.
    std::set<QString> ButtonsWithEpisodes(const QTreeWidgetItem* row) const {
        // An unknown id is reported as a failure but yields an empty set, so the caller still gets
        // a value to compare.
        const sampleweb::CatalogueItem* item = sampleweb::ItemById(ItemIdOf(row));
        EXPECT_NE(item, nullptr) << row->text(3).toStdString();
        std::set<QString> names;
        if (!item) return names;
        // The lists depend on the site as well as on the item, so the same title can enable
        // different buttons on two sites. Lists without episodes are left out, and two lists of
        // one kind count once because the names form a set. A new play kind needs an entry in
        // kButtonOfKind, since at() throws for a missing one.
        for (const sampleweb::PlayList& list :
             sampleweb::PlayListsOf(*item, SiteNumberOf(row), web.Root()))
            if (!list.episodes.empty())
                names.insert(QString::fromUtf8(kButtonOfKind.at(list.kind)));
        return names;
    }

    std::set<QString> EnabledButtons() const {
        std::set<QString> names;
        // Walks the same map that the expected sets are built from, so both sides hold the same
        // names. A button that is not found counts as not enabled.
        for (const auto& [kind, name] : kButtonOfKind) {
            auto* button = Find<QPushButton>(QString::fromUtf8(name));
            if (button && button->isEnabled()) names.insert(button->objectName());
        }
        return names;
    }

    QImage CoverImage() const {
        // Image comparison in Qt takes the pixel format into account, so this and PictureAt
        // convert to the same format before their results are compared.
        return Cover()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    QImage PictureAt(const std::string& address) const {
        // Fetches the picture separately from the details and decodes it afresh, giving a
        // reference that does not depend on what the cover box did.
        const Bytes bytes = services->ReadUrlBytes(address);
        return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                                static_cast<int>(bytes.size()))
            .convertToFormat(QImage::Format_RGB32);
    }

    // The sample web's address for an item's cover: item 12 gives the root followed by
    // "/covers/12.jpg".
    std::string CoverOf(int itemId) const {
        return web.Root() + "/covers/" + std::to_string(itemId) + ".jpg";
    }
};

TEST_F(ResultDetailsTest, SelectionEnablesExactlyTheButtonsWithEpisodesAndShowsTheCover) {
    EXPECT_TRUE(EnabledButtons().empty()) << "at start: nothing selected, nothing to open";
    // 星河 hits lie on sites of every detail template.
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    ASSERT_GE(List()->topLevelItemCount(), 10);
    EXPECT_FALSE(CopyHint()->isVisible());
    EXPECT_TRUE(EnabledButtons().empty()) << "nothing selected, nothing to open";

    std::vector<double> millis;
    for (int i = 0; i < List()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = List()->topLevelItem(i);
        SCOPED_TRACE(row->text(2).toStdString());
        // Worked out before the click, so the time measured below covers the selection alone.
        const std::set<QString> expected = ButtonsWithEpisodes(row);
        ASSERT_FALSE(expected.empty());
        // With at least one button expected on and at least one off, the comparison after loading
        // fails both when nothing gets enabled and when everything does.
        ASSERT_LT(expected.size(), kButtonOfKind.size());

        // A new spy for each row, made before the click, so a signal from the row before cannot be
        // taken for this one's.
        QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
        const auto start = std::chrono::steady_clock::now();
        Click(row);
        // At once: the hint shows its text over an emptied cover box.
        EXPECT_TRUE(CopyHint()->isVisible());
        EXPECT_EQ(CopyHint()->text(), kHint);
        // From the second row on, this shows that the previous row's cover goes at the click and
        // does not stay until the new one has loaded.
        EXPECT_FALSE(Cover()->HasPicture());
        ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());

        EXPECT_EQ(EnabledButtons(), expected);
        EXPECT_EQ(CoverImage(), PictureAt(CoverOf(ItemIdOf(row))));
        // The loading animation must be gone once the cover is in.
        EXPECT_EQ(Cover()->movie(), nullptr);
    }
    // Sorted for the median and maximum, which are printed only; no time limit is checked. The
    // median is the element at size / 2, so for ten rows it is the sixth smallest.
    std::sort(millis.begin(), millis.end());
    std::printf("selection to enabled buttons: median %.1f ms, max %.1f ms over %zu rows\n",
                millis[millis.size() / 2], millis.back(), millis.size());
}

TEST_F(ResultDetailsTest, LaterSelectionOvertakesOneStillLoading) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    QTreeWidgetItem* first = RowOfSite("花园影视");
    QTreeWidgetItem* second = RowOfSite("速度牛");
    ASSERT_TRUE(first && second);
    const std::set<QString> firstButtons = ButtonsWithEpisodes(first),
                            secondButtons = ButtonsWithEpisodes(second);
    // The two rows must differ in both buttons and cover; otherwise the final checks could not
    // tell whose details are on screen.
    ASSERT_NE(firstButtons, secondButtons);
    const QImage secondCover = PictureAt(CoverOf(ItemIdOf(second)));
    ASSERT_NE(PictureAt(CoverOf(ItemIdOf(first))), secondCover);

    // Only the first row's site is slowed, so the second row's page can arrive while the first is
    // still pending.
    web.SetDetailDelay(SiteNumberOf(first), std::chrono::milliseconds(1500));
    QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
    Click(first);
    // Loading: the LoadingPicture plays, the buttons keep their states meanwhile.
    ASSERT_TRUE(WaitUntil(
        [this] { return Cover()->movie() && Cover()->movie()->state() == QMovie::Running; }, 2000));
    // Ties the running movie to the LoadingPicture, which has 40 frames.
    EXPECT_EQ(Cover()->movie()->frameCount(), 40);
    EXPECT_TRUE(EnabledButtons().empty()) << "as before the selection";

    Click(second);
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    Idle(2500);  // well past the first page's delay
    // The count covers the wait and the idle time together. A second signal would mean that the
    // first row's late page, held for 1500 ms, was still applied.
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(EnabledButtons(), secondButtons);
    EXPECT_EQ(CoverImage(), secondCover);
    EXPECT_EQ(Cover()->movie(), nullptr);
}

TEST_F(ResultDetailsTest, RapidSelectionsEndOnTheLastRow) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    const int n = List()->topLevelItemCount();
    ASSERT_GE(n, 3);
    // Every row's page is slow, the last one's too: all loads overlap.
    for (int site = 1; site <= 16; ++site) web.SetDetailDelay(site, std::chrono::milliseconds(300));
    // The click sets the current row, and each Down key then moves it by one: with ten rows, nine
    // presses lead from index 0 to 9.
    Click(List()->topLevelItem(0));
    for (int i = 1; i < n; ++i) QTest::keyClick(List(), Qt::Key_Down);
    QTreeWidgetItem* last = List()->topLevelItem(n - 1);
    ASSERT_EQ(List()->currentItem(), last);

    // Made after the last key press, so it counts the signals from the final selection on; the 300
    // ms page delays keep the answers behind this point.
    QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    // The wait must stay longer than the 300 ms page delay, or a late signal of an earlier row
    // would go unnoticed.
    Idle(800);  // anything of the earlier rows would have come by now
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(EnabledButtons(), ButtonsWithEpisodes(last));
    EXPECT_EQ(CoverImage(), PictureAt(CoverOf(ItemIdOf(last))));
}

TEST_F(ResultDetailsTest, CoverClickCopiesTheAddressBySiteRule) {
    struct Case {
        const char* word;
        const char* site;
        // The copied text: the cover of the row's item on the sample web, or this text.
        const char* literal;
    };
    const Case cases[] = {
        {"星河", "花园影视", nullptr},
        {"星河", "极速云", nullptr},
        {"星河", "速度牛", nullptr},
        {"星河", "OK资源网", nullptr},
        {"星河", "我爱资源网", nullptr},
        {"星河", "最新资源网", nullptr},
        {"星河", "酷云资源网", nullptr},
        {"星河", "C值资源站", nullptr},
        // Its page gives the cover as a path below the site: the click copies the path alone.
        {"归途", "速度牛", "/upload/vod/2026-11/lz9.jpg"},
    };
    // Cases with the same word share one search, so they have to stand together in the table. It
    // starts empty, which makes the first case search; the next search comes with the last case.
    QString searched;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + c.site);
        if (searched != QString::fromUtf8(c.word)) {
            searched = QString::fromUtf8(c.word);
            ASSERT_TRUE(SearchAll(searched));
        }
        QTreeWidgetItem* row = RowOfSite(c.site);
        ASSERT_NE(row, nullptr);
        QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
        Click(row);
        ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
        EXPECT_TRUE(Cover()->HasPicture());

        // Taken before the press, so the check below proves that this press added exactly one
        // text.
        const std::size_t before = services->clipboard.size();
        // Only a press is sent, no release: the copy must happen on the press.
        QTest::mousePress(CopyHint(), Qt::LeftButton);
        ASSERT_EQ(services->clipboard.size(), before + 1);
        // A null literal stands for the full cover address on the sample web; the last case
        // expects its path without the root.
        const std::string expected = c.literal ? std::string(c.literal) : CoverOf(ItemIdOf(row));
        EXPECT_EQ(services->clipboard.back(), expected);
        EXPECT_EQ(CopyHint()->text(), kCopied);
    }
}

TEST_F(ResultDetailsTest, RowsWithoutALoadableDetailDisableEveryButtonAndCopyNothing) {
    struct Case {
        const char* name;
        const char* site;
        std::string address;
        std::optional<std::string> copied;  // nullopt: the clipboard stays as it was
    };
    const Case cases[] = {
        // A site in no detail group: nothing is fetched, nothing is copied.
        {"unknown site", "无名资源站", web.SiteRoot(2) + "/?m=vod-detail-id-1.html", std::nullopt},
        // A known site whose page cannot be fetched (the port is closed): its cut is empty.
        {"unreachable page", "极速云", "http://127.0.0.1:1/?m=vod-detail-id-1.html", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows are built by hand because a search would not deliver such addresses.
        auto* row = new search::gui::ResultItem(
            1, {Gbk("星河长歌"), Gbk(c.site), c.address, Gbk("国产剧"), ""});
        // Clearing deletes the row of the case before, and adding hands the new one to the list,
        // so the test must not delete it.
        List()->clear();
        List()->addTopLevelItem(row);
        QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
        Click(row);
        // The signal comes even when no page could be loaded, so it marks the end of a selection
        // and not its success.
        ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
        EXPECT_TRUE(EnabledButtons().empty());
        EXPECT_FALSE(Cover()->HasPicture());
        EXPECT_EQ(Cover()->movie(), nullptr);

        const std::size_t before = services->clipboard.size();
        QTest::mousePress(CopyHint(), Qt::LeftButton);
        // An empty string and nullopt are different expectations: with "" the clipboard gets one
        // more entry, which is empty, while with nullopt it gets none.
        if (c.copied) {
            ASSERT_EQ(services->clipboard.size(), before + 1);
            EXPECT_EQ(services->clipboard.back(), *c.copied);
        } else {
            EXPECT_EQ(services->clipboard.size(), before);
        }
        // The hint changes in both cases, so its text does not tell whether anything reached the
        // clipboard.
        EXPECT_EQ(CopyHint()->text(), kCopied);
    }
}

TEST_F(ResultDetailsTest, SearchStartBringsTheAdvertBackAndKeepsTheButtons) {
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    QTreeWidgetItem* row = RowOfSite("极速云");
    ASSERT_NE(row, nullptr);
    QSignalSpy shown(Details(), &search::gui::ResultDetails::detailShown);
    Click(row);
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    const std::set<QString> buttons = EnabledButtons();
    // If every button were on, keeping their states could not be told from enabling them all.
    ASSERT_NE(buttons.size(), kButtonOfKind.size());

    // Holds back the first site's answer for a second, so that the checks below run while the
    // search is still under way.
    web.SetSiteDelay(1, std::chrono::milliseconds(1000));
    QTest::keyClick(Box(), Qt::Key_Return);
    // Nothing waits between the key press and this check: the advert must be in place as soon as
    // the search starts.
    EXPECT_EQ(CoverImage(), PictureAt(web.Root() + "/img/advert.jpg"));
    EXPECT_EQ(CopyHint()->text(), QString());
    // The hint loses its text but is not hidden, unlike after a first search with no row selected.
    EXPECT_TRUE(CopyHint()->isVisible());
    EXPECT_EQ(EnabledButtons(), buttons);
}

TEST_F(ResultDetailsTest, SourceButtonsSitInTheirGridPlaces) {
    struct Place {
        const char* name;
        const char* caption;
        // The place of the button's parent widget on the page, not of the button itself.
        int x, y;
    };
    const Place places[] = {
        {"超级按钮_腾讯", "腾讯", 636, 309},     {"超级按钮_优酷", "优酷", 709, 309},
        {"超级按钮_爱奇艺", "爱奇艺", 783, 309}, {"超级按钮_搜狐", "搜狐", 636, 348},
        {"超级按钮_芒果", "芒果", 709, 348},     {"超级按钮_乐视", "乐视", 783, 348},
        {"超级按钮_华数", "华数", 636, 385},     {"超级按钮_PPTV聚力", "PPTV", 709, 385},
        {"超级按钮_酷云", "云播", 783, 385},     {"超级按钮_m3u8", "m3u8", 636, 424},
        {"超级按钮_mp4", "mp4", 709, 424},       {"超级按钮_其他", "其他", 783, 424},
    };
    QWidget* page = window->SearchPage();
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        auto* button = Find<QPushButton>(QString::fromUtf8(place.name));
        ASSERT_NE(button, nullptr);
        // The caption can differ from the object name: 超级按钮_酷云 shows 云播, and 超级按钮_PPTV聚力 shows
        // PPTV.
        EXPECT_EQ(button->text(), QString::fromUtf8(place.caption));
        EXPECT_EQ(button->size(), QSize(64, 26));
        // The parent is 4 pixels wider and higher than the button. Its geometry is relative to its
        // own parent, so the check after this one, that this is the page, is what makes x and y
        // page coordinates.
        EXPECT_EQ(button->parentWidget()->geometry(), QRect(place.x, place.y, 68, 30));
        EXPECT_EQ(button->parentWidget()->parentWidget(), page);
    }
    // Hint and cover share one rectangle, so a click anywhere on the cover falls within the hint,
    // which does the copying.
    EXPECT_EQ(CopyHint()->geometry(), QRect(636, 60, 216, 240));
    EXPECT_EQ(Cover()->geometry(), QRect(636, 60, 216, 240));
}

}  // namespace
}  // namespace guitest
