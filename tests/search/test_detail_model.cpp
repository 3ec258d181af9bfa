// The detail part of the search section: selections, worker reports, the cover click and
// a search start. (Reports of an older selection are kept out by the report door: see the
// search reports test.)
#include <gtest/gtest.h>

#include <vector>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/detail_model.h"

using namespace search;
using namespace detailtest;

namespace {

// The Select calls and Loaded use the same settings, so a test's request and the result it reports
// rest on the same markers and root address.
const DetailSettings kSettings{TestMarkers(), "http://root.example"};

// Takes the worker's place without a fetch: the real ReadDetailPage parses the given page text at
// once, so the model gets a result as a finished load would bring it.
DetailResult Loaded(const Text& site, const Text& page) {
    return ReadDetailPage(site, page, kSettings);
}

// The list follows the order of PlaySources(), so expected lists must do the same. Comparing the
// whole list also catches a button that is enabled by mistake.
std::vector<PlaySource> EnabledOf(const DetailModel& panel) {
    std::vector<PlaySource> enabled;
    for (const auto& info : PlaySources())
        if (panel.ButtonEnabled(info.source)) enabled.push_back(info.source);
    return enabled;
}

TEST(DetailModel, StartsWithTheAdvertAndNoButtonEnabledWhileNothingIsSelected) {
    const DetailModel panel;
    EXPECT_EQ(panel.Cover(), CoverContent::Advert);
    EXPECT_FALSE(panel.HintVisible());
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{}) << "a button would open an empty player";
    for (const auto& text : panel.Episodes()) EXPECT_EQ(text, "");
}

// Takes one model through two selections. Select resets the cover and the episodes, the picture
// reports change the cover, and the buttons follow only when DetailLoaded brings the result.
TEST(DetailModel, ASelectionLoadsAndButtonsChangeOnlyAtTheEnd) {
    DetailModel panel;
    const Text page = CopySelPage("http://p/1.jpg", {"第1集$https://v.qq.com/1"_gbk});
    const DetailRequest request = panel.Select("极速云"_gbk, "http://site/1.html", kSettings);
    EXPECT_EQ(request.site, "极速云"_gbk);
    EXPECT_EQ(request.address, "http://site/1.html");
    EXPECT_TRUE(panel.HintVisible());
    EXPECT_EQ(panel.HintText(), "单击复制图片地址"_gbk);
    EXPECT_EQ(panel.Cover(), CoverContent::Empty);

    panel.ShowLoadingPicture();
    EXPECT_EQ(panel.Cover(), CoverContent::Loading);
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{});  // previous states while loading
    panel.ShowCover("JPEGDATA");
    EXPECT_EQ(panel.Cover(), CoverContent::Picture);
    EXPECT_EQ(panel.CoverPicture(), "JPEGDATA");
    panel.DetailLoaded(page, Loaded("极速云"_gbk, page));
    // The one link holds v.qq.com and no other marker, so Tencent's list is the only one filled
    // and its button the only one enabled.
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Tencent});
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Tencent),
              "第1集$https://v.qq.com/1\r\n"_gbk);

    // the next selection clears the episodes at once but keeps the buttons until it ends
    panel.Select("极速云"_gbk, "http://site/2.html", kSettings);
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Tencent), "");
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Tencent});
    panel.ShowCover("");
    EXPECT_EQ(panel.Cover(), CoverContent::Empty);  // unreadable cover
    // An empty page gives no episodes, so Tencent's button, still on from the first page, must go
    // off. Button states are replaced by each load, not added to.
    panel.DetailLoaded("", Loaded("极速云"_gbk, ""));
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{});
}

TEST(DetailModel, CoverClickCopiesForTheLoadedPage) {
    struct Case {
        const char* what;
        Text site;
        Text page;
        // An empty optional means there is nothing to copy, while an empty text is itself a copy.
        // The third and the fourth case keep the two apart.
        std::optional<Text> copied;
    };
    const std::vector<Case> cases = {
        {"最新资源网 lazy without LdgImg"_gbk, "最新资源网"_gbk,
         LazyListPage("/LdgImg.php?url=http://p/z.jpg", {}), "http://p/z.jpg"},
        {"速度牛 upload page: the src alone"_gbk, "速度牛"_gbk,
         LazyListPage("/upload/vod/a.jpg", {}), "/upload/vod/a.jpg"},
        {"C值资源站 upload page: nothing"_gbk, "C值资源站"_gbk,
         LazyListPage("/upload/vod/a.jpg", {}), std::nullopt},
        {"unreachable page: empty text", "我爱资源网"_gbk, "", ""},
    };
    for (const auto& c : cases) {
        DetailModel panel;
        panel.Select(c.site, "http://site/d.html", kSettings);
        panel.DetailLoaded(c.page, Loaded(c.site, c.page));
        EXPECT_EQ(panel.CopyCover(), c.copied) << c.what;
        // The hint changes after a click in each case, also where CopyCover returned nothing.
        EXPECT_EQ(panel.HintText(), "图片地址已复制"_gbk) << c.what;
    }
}

// SearchStarted resets the cover and the hint text, but the episodes and buttons of the last
// loaded page stay as they were.
TEST(DetailModel, ASearchStartBringsTheAdvertBackAndKeepsTheRest) {
    DetailModel panel;
    const Text page = CopySelPage("", {"1$https://iqiyi.com/a"});
    panel.Select("永久资源网"_gbk, "http://site/1.html", kSettings);
    panel.DetailLoaded(page, Loaded("永久资源网"_gbk, page));
    panel.SearchStarted();
    EXPECT_EQ(panel.Cover(), CoverContent::Advert);
    EXPECT_EQ(panel.HintText(), "");
    EXPECT_EQ(EnabledOf(panel), std::vector<PlaySource>{PlaySource::Iqiyi});
    EXPECT_EQ(EpisodesOf(panel.Episodes(), PlaySource::Iqiyi), "1$https://iqiyi.com/a\r\n");
}

}  // namespace
