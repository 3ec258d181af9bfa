// A favourite of a collection-API source's row in the real windows, offscreen against the
// sample web's 栗子采集: it keeps that it is an API source's, and opened from the 记录
// window it loads the source's detail answer again, its lines in the source buttons' place,
// also when the source is no longer in the settings (the favourite knows its kind).
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "history/database.h"
#include "history/gui/records_hub.h"
#include "history/record_store.h"
#include "search/gui/result_details.h"
#include "support/gui/main_window_fixture.h"

namespace guitest {
namespace {

constexpr int kDetailTimeoutMs = 10000;

class ApiFavouritesTest : public MainWindowTest {
protected:
    void SetUp() override {
        databaseFile = std::filesystem::path(folder.path().toStdString()) / "lizhou.db";
    }

    void Start(bool withSource) {
        StartWindow("normal", [this, withSource](base::Settings& s) {
            s.siteRoots = {};  // the sixteen sites off: only the API source answers
            s.apiSites.clear();
            if (withSource)
                s.apiSites.push_back(
                    {Gbk("栗子采集"), web.Root() + "/api/lizi/api.php/provide/vod/"});
        });
    }

    // 打开 on the 记录 window's only favourite; true once its details are shown.
    bool OpenTheFavourite() {
        history::gui::RecordsWindow* records = window->Records().OpenWindow();
        if (!records) return false;
        records->findChild<QTabWidget*>(QStringLiteral("选择夹_记录"))->setCurrentIndex(1);
        auto* favourites = records->findChild<QTableView*>(QStringLiteral("列表_收藏"));
        if (!WaitUntil([&] { return favourites->model()->rowCount() == 1; }, 5000)) return false;
        favourites->selectRow(0);
        QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
        QTest::mouseClick(records->findChild<QPushButton*>(QStringLiteral("按钮_打开收藏")),
                          Qt::LeftButton);
        return shown.wait(kDetailTimeoutMs);
    }

    std::vector<history::Favourite> StoredFavourites() {
        window->Records().Keeper().Drain();
        auto opened = history::OpenForReading(databaseFile);
        return opened.db ? history::ReadFavourites(*opened.db) : std::vector<history::Favourite>{};
    }
};

TEST_F(ApiFavouritesTest, AnApiSourcesFavouriteOpensItsLinesAgain) {
    Start(true);
    ASSERT_TRUE(SearchAll(QStringLiteral("星河")));
    auto* list = Find<QTreeWidget>(QStringLiteral("超级列表框1"));
    const auto rows = list->findItems(QStringLiteral("星河长歌"), Qt::MatchStartsWith, 1);
    ASSERT_FALSE(rows.isEmpty());
    QSignalSpy shown(window->Details(), &search::gui::ResultDetails::detailShown);
    list->setCurrentItem(rows.front());
    ASSERT_TRUE(shown.wait(kDetailTimeoutMs));
    ASSERT_FALSE(window->Details()->Model().Lines().empty());
    QTest::mouseClick(Find<QPushButton>(QStringLiteral("超级按钮_收藏")), Qt::LeftButton);
    auto favourites = StoredFavourites();
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites[0].origin, search::RowOrigin::ApiSource);

    ASSERT_TRUE(OpenTheFavourite());
    EXPECT_EQ(window->Details()->Model().Origin(), search::RowOrigin::ApiSource);
    EXPECT_EQ(window->Details()->Model().Lines().size(), 3u);

    // The next start has the source taken off; the favourite still opens its lines.
    window.reset();
    Start(false);
    ASSERT_TRUE(OpenTheFavourite());
    EXPECT_EQ(window->Details()->Model().Origin(), search::RowOrigin::ApiSource);
    EXPECT_EQ(window->Details()->Model().Lines().size(), 3u);
    EXPECT_TRUE(Find<QPushButton>(QStringLiteral("线路按钮_1"))->isVisibleTo(window.get()));
}

}  // namespace
}  // namespace guitest
