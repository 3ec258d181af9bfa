// Cover addresses, cover copies and the site groups of the detail pages.
#include <gtest/gtest.h>

#include <optional>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/detail_page.h"
#include "search/detail_rules.h"

using namespace search;
using namespace detailtest;

namespace {

// Expected only in front of the upload cover of 速度牛. In the other cases the address stays as the
// page gives it, or loses a prefix.
const Text kRoot = "http://suduniu.example";

TEST(DetailGroups, EverySiteOfTheTableHasItsGroup) {
    struct Case {
        Text site;
        std::optional<DetailGroup> group;
    };
    // The last three rows are near misses: 九七 for 97, an empty name, and ok for OK. The lookup
    // must compare the whole name exactly, letter case included, and give a null rule otherwise.
    const std::vector<Case> cases = {
        {"速度牛"_gbk, DetailGroup::G1a},    {"C值资源站"_gbk, DetailGroup::G1a},
        {"花园影视"_gbk, DetailGroup::G1b},  {"极速云"_gbk, DetailGroup::G2},
        {"永久资源网"_gbk, DetailGroup::G2}, {"影视资源帝国"_gbk, DetailGroup::G3},
        {"八千客资源"_gbk, DetailGroup::G3}, {"OK资源网"_gbk, DetailGroup::G3},
        {"酷播资源网"_gbk, DetailGroup::G3}, {"我爱资源网"_gbk, DetailGroup::G4},
        {"酷云资源网"_gbk, DetailGroup::G4}, {"131资源网"_gbk, DetailGroup::G5},
        {"156资源网"_gbk, DetailGroup::G5},  {"97资源网"_gbk, DetailGroup::G5},
        {"最新资源网"_gbk, DetailGroup::G5}, {"百万资源网"_gbk, DetailGroup::G5},
        {"九七资源网"_gbk, std::nullopt},    {"", std::nullopt},
        {"ok资源网"_gbk, std::nullopt},
    };
    for (const auto& c : cases) {
        const DetailGroupRule* rule = DetailRuleFor(c.site);
        // The assertion also protects the comparison below: a rule found for a site expected to
        // have none would end the test here, before the empty optional is dereferenced.
        ASSERT_EQ(rule != nullptr, c.group.has_value()) << c.site;
        if (rule) {
            EXPECT_EQ(rule->group, *c.group) << c.site;
        }
    }
}

TEST(CoverAddress, FollowsTheRuleOfTheSitesGroup) {
    struct Case {
        const char* what;
        Text site;
        Text page;
        // There are three outcomes: an address, an empty text when the page has no picture the
        // rule can find, and no value for an upload page whose site shows no cover.
        std::optional<Text> cover;
    };
    const std::vector<Case> cases = {
        {"G1 redirect prefix removed", "速度牛"_gbk,
         LazyListPage("/img.php?pic=http://pic.example/a.jpg", {}), "http://pic.example/a.jpg"},
        {"G1 redirect prefix in any case", "C值资源站"_gbk,
         LazyListPage("/IMG.php?pic=http://pic.example/b.jpg", {}), "http://pic.example/b.jpg"},
        {"G1 upload page of 速度牛 gets the root"_gbk, "速度牛"_gbk,
         LazyListPage("/upload/vod/2020/a.jpg", {}), kRoot + "/upload/vod/2020/a.jpg"},
        {"G1 upload page of C值资源站 has none"_gbk, "C值资源站"_gbk,
         LazyListPage("/upload/vod/2020/a.jpg", {}), std::nullopt},
        {"G1 upload page of 花园影视 has none"_gbk, "花园影视"_gbk,
         HuayuanPage("/upload/vod/x.jpg", {}), std::nullopt},
        {"G1 upload marker is exact case", "C值资源站"_gbk, LazyListPage("/UPLOAD/VOD/a.jpg", {}),
         "/UPLOAD/VOD/a.jpg"},
        {"G1 keeps the LdgImg prefix", "花园影视"_gbk,
         HuayuanPage("/LdgImg.php?url=http://p/c.jpg", {}), "/LdgImg.php?url=http://p/c.jpg"},
        {"img rule", "极速云"_gbk, CopySelPage("http://pic.example/d.jpg", {}),
         "http://pic.example/d.jpg"},
        {"img rule ignores the lazy picture", "永久资源网"_gbk,
         "<img class=\"lazy\" src=\"http://a/lazy.jpg\"><img src=\"http://a/img.jpg\">",
         "http://a/img.jpg"},
        {"lazy rule keeps prefixes", "OK资源网"_gbk,
         LazyListPage("/LdgImg.php?url=http://p/e.jpg", {}), "/LdgImg.php?url=http://p/e.jpg"},
        {"row-img rule", "酷云资源网"_gbk, RowImgPage("http://pic.example/f.jpg", {}),
         "http://pic.example/f.jpg"},
        {"row-img rule needs its line break and tab", "我爱资源网"_gbk,
         "<img src=\"http://pic.example/g.jpg\">", ""},
        {"lazy-Ldg rule", "最新资源网"_gbk,
         LazyListPage("/LdgImg.php?url=http://pic.example/h.jpg", {}), "http://pic.example/h.jpg"},
        {"lazy-Ldg rule keeps img.php", "131资源网"_gbk,
         LazyListPage("/img.php?pic=http://p/i.jpg", {}), "/img.php?pic=http://p/i.jpg"},
        {"no cover marker gives an empty address", "八千客资源"_gbk, "<html>nothing</html>", ""},
        {"unreachable page gives an empty address", "速度牛"_gbk, "", ""},
    };
    for (const auto& c : cases) {
        const DetailGroupRule* rule = DetailRuleFor(c.site);
        // The rule is dereferenced in the next statement, so a missing one has to end the test
        // here.
        ASSERT_NE(rule, nullptr) << c.what;
        // The site is passed beside its rule because the group does not settle everything: 速度牛 and
        // C值资源站 are both G1a, yet only the first has a cover on an upload page.
        EXPECT_EQ(CoverAddress(*rule, c.site, c.page, kRoot), c.cover) << c.what;
    }
}

// The copied text may differ from the address the cover is loaded from, so it has its own table.
// CoverCopyText takes only the site and the page: it has no root address to put in front, and a
// site it does not know yields no value.
TEST(CoverCopyText, CopiesWhatEachSiteShows) {
    struct Case {
        const char* what;
        Text site;
        Text page;
        std::optional<Text> copy;
    };
    const Text ldgAndImg = LazyListPage("/LdgImg.php?url=/img.php?pic=http://p/a.jpg", {});
    // Compare with the CoverAddress cases: 花园影视 loads its cover with the LdgImg prefix but copies
    // without it, and 速度牛 loads an upload cover with the root in front but copies the bare src.
    const std::vector<Case> cases = {
        {"最新资源网 without LdgImg"_gbk, "最新资源网"_gbk,
         LazyListPage("/LdgImg.php?url=http://p/z.jpg", {}), "http://p/z.jpg"},
        {"both prefixes go for 速度牛"_gbk, "速度牛"_gbk, ldgAndImg, "http://p/a.jpg"},
        {"both prefixes go for 花园影视"_gbk, "花园影视"_gbk, ldgAndImg, "http://p/a.jpg"},
        {"both prefixes go for 156资源网"_gbk, "156资源网"_gbk, ldgAndImg, "http://p/a.jpg"},
        {"速度牛 upload page copies the src alone"_gbk, "速度牛"_gbk,
         LazyListPage("/upload/vod/a.jpg", {}), "/upload/vod/a.jpg"},
        {"C值资源站 upload page copies nothing"_gbk, "C值资源站"_gbk,
         LazyListPage("/upload/vod/a.jpg", {}), std::nullopt},
        {"97资源网 upload page copies nothing"_gbk, "97资源网"_gbk,
         LazyListPage("/upload/vod/a.jpg", {}), std::nullopt},
        {"img rule", "极速云"_gbk, CopySelPage("http://p/d.jpg", {}), "http://p/d.jpg"},
        {"lazy rule unchanged", "影视资源帝国"_gbk,
         LazyListPage("/LdgImg.php?url=http://p/e.jpg", {}), "/LdgImg.php?url=http://p/e.jpg"},
        {"row-img rule", "我爱资源网"_gbk, RowImgPage("http://p/f.jpg", {}), "http://p/f.jpg"},
        {"empty cut copies an empty text", "酷播资源网"_gbk, "", ""},
        {"unknown site copies nothing", "某站"_gbk, LazyListPage("http://p/x.jpg", {}),
         std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CoverCopyText(c.site, c.page), c.copy) << c.what;
}

// The page itself is good, with a cover and a Tencent episode, so the empty result can only come
// from the site name.
TEST(ReadDetailPage, SiteInNoGroupLoadsNothing) {
    const DetailResult result =
        ReadDetailPage("某站"_gbk, CopySelPage("http://p/a.jpg", {"第1集$https://v.qq.com/a"_gbk}),
                       {TestMarkers(), kRoot});
    EXPECT_FALSE(result.knownSite);
    EXPECT_FALSE(result.coverAddress.has_value());
    EXPECT_FALSE(result.copyText.has_value());
    for (const auto& text : result.episodes) EXPECT_EQ(text, "");
}

// Reads one page for all three parts. The same src gives a cover address with the root and a copy
// text without it, which shows that the two are worked out separately.
TEST(ReadDetailPage, GivesCoverCopyAndEpisodesTogether) {
    const Text page =
        LazyListPage("/upload/vod/1.jpg", {"第1集$https://v.youku.com/v_show/1.html"_gbk});
    const DetailResult result = ReadDetailPage("速度牛"_gbk, page, {TestMarkers(), kRoot});
    EXPECT_TRUE(result.knownSite);
    // An optional compared with a plain value is equal only when it holds one, so no separate
    // has_value check is needed.
    EXPECT_EQ(result.coverAddress, kRoot + "/upload/vod/1.jpg");
    EXPECT_EQ(result.copyText, "/upload/vod/1.jpg");
    EXPECT_EQ(EpisodesOf(result.episodes, PlaySource::Youku),
              "第1集$https://v.youku.com/v_show/1.html\r\n"_gbk);
}

}  // namespace
