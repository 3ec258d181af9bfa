// Sorting a detail page's episode items into the twelve play sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/detail_page.h"

using namespace search;
using namespace detailtest;

namespace {

TEST(SortEpisodes, AppendsEachItemToEveryListWhoseMarkerItHolds) {
    struct Case {
        const char* what;
        Text site;
        Text page;
        // Names only the sources expected to receive something, with their whole text. Each item
        // in it ends with a carriage return and a line feed.
        Expected episodes;
    };
    // An item is tested against each marker separately, and each match appends it once. A link
    // with both the cloud word and share therefore appears twice in the CloudPlay list for 我爱资源网.
    // For 速度牛 the cloud word does not count, so the same link appears once and the second item,
    // which has only the cloud word, is dropped. Letter case matters for the markers but not for
    // the page pattern that cuts out the items, as the upper-case link and the CHECKED case show.
    const std::vector<Case> cases = {
        {"Tencent and m3u8 at once",
         "极速云"_gbk,
         CopySelPage("", {"第01集$https://v.qq.com/x/a.m3u8"_gbk}),
         {{PlaySource::Tencent, "第01集$https://v.qq.com/x/a.m3u8\r\n"_gbk},
          {PlaySource::M3u8, "第01集$https://v.qq.com/x/a.m3u8\r\n"_gbk}}},
        {"Youku and mp4",
         "OK资源网"_gbk,
         LazyListPage("", {"HD$http://youku.com/1.mp4"}),
         {{PlaySource::Youku, "HD$http://youku.com/1.mp4\r\n"},
          {PlaySource::Mp4, "HD$http://youku.com/1.mp4\r\n"}}},
        {"no marker: dropped",
         "永久资源网"_gbk,
         CopySelPage("", {"第02集$https://example.org/a.flv"_gbk}),
         {}},
        {"markers are exact case",
         "极速云"_gbk,
         CopySelPage("", {"第1集$HTTPS://V.QQ.COM/A.M3U8"_gbk}),
         {}},
        {"cloud word and share: twice",
         "我爱资源网"_gbk,
         RowImgPage("", {"第1集$https://kuyun.example/share/x"_gbk}),
         {{PlaySource::CloudPlay,
           "第1集$https://kuyun.example/share/x\r\n第1集$https://kuyun.example/share/x\r\n"_gbk}}},
        {"G1a knows share but not the cloud word",
         "速度牛"_gbk,
         LazyListPage("", {"第1集$https://kuyun.example/share/x"_gbk,
                           "第2集$https://kuyun.example/v/y"_gbk}),
         {{PlaySource::CloudPlay, "第1集$https://kuyun.example/share/x\r\n"_gbk}}},
        {"=Q5 is no marker outside 花园影视"_gbk,
         "速度牛"_gbk,
         LazyListPage("", {"第1集$https://vip.example/play?id=Q5x"_gbk}),
         {}},
        {"every platform domain",
         "酷播资源网"_gbk,
         LazyListPage("", {"a$http://le.com/1", "b$http://pptv.com/2", "c$http://iqiyi.com/3",
                           "d$http://tv.sohu.com/4", "e$http://mgtv.com/5", "f$http://wasu.cn/6"}),
         {{PlaySource::LeTv, "a$http://le.com/1\r\n"},
          {PlaySource::Pptv, "b$http://pptv.com/2\r\n"},
          {PlaySource::Iqiyi, "c$http://iqiyi.com/3\r\n"},
          {PlaySource::Sohu, "d$http://tv.sohu.com/4\r\n"},
          {PlaySource::MangoTv, "e$http://mgtv.com/5\r\n"},
          {PlaySource::Wasu, "f$http://wasu.cn/6\r\n"}}},
        {"page order kept",
         "156资源网"_gbk,
         LazyListPage("", {"第1集$https://v.qq.com/1"_gbk, "第2集$https://v.qq.com/2"_gbk,
                           "第3集$https://v.qq.com/3"_gbk}),
         {{PlaySource::Tencent,
           "第1集$https://v.qq.com/1\r\n第2集$https://v.qq.com/2\r\n第3集$https://v.qq.com/3\r\n"_gbk}}},
        {"pattern ignores letter case",
         "百万资源网"_gbk,
         "<li><input CHECKED=\"\" />第1集$https://v.qq.com/1</LI>"_gbk,
         {{PlaySource::Tencent, "第1集$https://v.qq.com/1\r\n"_gbk}}},
    };
    for (const auto& c : cases)
        ExpectEpisodes(SortEpisodes(c.site, c.page, TestMarkers()), c.episodes, c.what);
}

// Pages of 花园影视 keep label and link apart, so the items are pairs. Only the link is tested for
// markers, but the stored text is the two joined: 第01集$ and the link become one line.
TEST(SortEpisodes, HuayuanTestsTheLinkAndJoinsLabelAndLink) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> items;
        Expected episodes;
    };
    // The marker =Q5 is found inside id=Q5x, so it need not end the link. A platform name in the
    // label does not count, and a share link of the kind other sites list under CloudPlay gives
    // nothing here.
    const std::vector<Case> cases = {
        {"=Q5 goes to 其他"_gbk,
         {{"第01集$"_gbk, "https://vip.example/play?id=Q5x"}},
         {{PlaySource::Other, "第01集$https://vip.example/play?id=Q5x\r\n"_gbk}}},
        {"the label is not tested", {{"v.qq.com$", "https://example.org/1"}}, {}},
        {"the link is tested for platforms",
         {{"第2集$"_gbk, "https://v.qq.com/2.m3u8"}},
         {{PlaySource::Tencent, "第2集$https://v.qq.com/2.m3u8\r\n"_gbk},
          {PlaySource::M3u8, "第2集$https://v.qq.com/2.m3u8\r\n"_gbk}}},
        {"share is no marker here", {{"第3集$"_gbk, "https://kuyun.example/share/3"}}, {}},
    };
    for (const auto& c : cases)
        ExpectEpisodes(SortEpisodes("花园影视"_gbk, HuayuanPage("", c.items), TestMarkers()),
                       c.episodes, c.what);
}

// An empty text is found in every string, so a plain search with an empty marker would put each
// item into that list. A cleared setting must instead switch its platform off.
TEST(SortEpisodes, AnEmptyMarkerSettingMatchesNothing) {
    PlatformMarkers markers = TestMarkers();
    markers.tencent.clear();
    markers.cloudPlay.clear();
    // With the full markers both items would be sorted, the first under Tencent and the second
    // under CloudPlay, so the empty result comes from the two cleared settings.
    const Text page =
        RowImgPage("", {"第1集$https://v.qq.com/1"_gbk, "第2集$https://kuyun.example/v/2"_gbk});
    ExpectEpisodes(SortEpisodes("酷云资源网"_gbk, page, markers), {}, "empty settings");
}

// Runs the whole page reading and then derives the buttons from the episode lists, so a source is
// enabled exactly when its list has text.
TEST(EnabledButtons, OnlyPlatformsWithEpisodes) {
    const DetailSettings settings{TestMarkers(), "http://root.example"};
    struct Case {
        const char* what;
        Text site;
        Text page;
        std::vector<PlaySource> enabled;
    };
    // A page with a cover but no items enables nothing. In the last case two links enable three
    // buttons, because the first holds a platform marker and m3u8 at once.
    const std::vector<Case> cases = {
        {"no episode items", "极速云"_gbk, CopySelPage("http://p/a.jpg", {}), {}},
        {"unreachable page", "速度牛"_gbk, "", {}},
        {"two platforms",
         "极速云"_gbk,
         CopySelPage("", {"1$https://v.qq.com/a.m3u8", "2$https://iqiyi.com/b"}),
         {PlaySource::Tencent, PlaySource::Iqiyi, PlaySource::M3u8}},
    };
    for (const auto& c : cases) {
        const auto enabled = EnabledButtons(ReadDetailPage(c.site, c.page, settings).episodes);
        // Each source is checked, not only the expected ones, so a button enabled by mistake fails
        // too. The order of the expected list does not matter.
        for (const auto& info : PlaySources()) {
            const bool expected =
                std::find(c.enabled.begin(), c.enabled.end(), info.source) != c.enabled.end();
            // The array is indexed by the number of the enum value, which relies on the values
            // running from 0 in table order, as the next test checks.
            EXPECT_EQ(enabled[static_cast<std::size_t>(info.source)], expected)
                << c.what << ": " << info.name;
        }
    }
}

TEST(PlaySources, NamesInButtonOrder) {
    const std::vector<Text> names = {"腾讯"_gbk, "优酷"_gbk, "爱奇艺"_gbk, "搜狐"_gbk,
                                     "芒果"_gbk, "乐视"_gbk, "华数"_gbk,   "PPTV聚力"_gbk,
                                     "云播"_gbk, "m3u8",     "mp4",        "其他"_gbk};
    // The loop below indexes the table by the positions of the names, so a difference in length
    // must end the test first.
    ASSERT_EQ(PlaySources().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& info = PlaySources()[i];
        // The position in the table and the enum value must agree, since the button array is
        // indexed by that value. Moving an entry in only one of the two places fails here.
        EXPECT_EQ(static_cast<std::size_t>(info.source), i);
        EXPECT_EQ(info.name, names[i]);
        // The lookup by name must lead back to the same source, so the names have to be distinct
        // as well as correct.
        EXPECT_EQ(PlaySourceNamed(names[i]), info.source);
    }
    // Captions are no names: the PPTV button reads "PPTV" but hands over "PPTV聚力".
    EXPECT_FALSE(PlaySourceNamed("PPTV").has_value());
}

}  // namespace
