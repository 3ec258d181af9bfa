/*
 * Pins down the table of resource sites and the functions that work from it, without fetching
 * anything. A site is picked by its number and, where an address is needed, paired with made-up
 * roots; the results are then compared as exact text. Result pages are put together in memory by
 * row builders, so the parsed columns can be checked against the values that went in. The expected
 * strings are a contract: a changed slash, field name or percent code fails a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "extract/gbk_literal.h"
#include "search/result_pages.h"
#include "search/site_table.h"

namespace {

using testsites::Page;
using testsites::RowA;
using testsites::RowAsp;
using testsites::RowB;

// Gives each site a root of its own, so an address built from another site's root cannot match:
// site 7 gets a root ending in /s7, stored at index 6. The roots carry no trailing slash, so a
// slash right after one in an expected address comes from what was joined on.
base::SiteRoots Roots() {
    base::SiteRoots roots;
    for (int site = 1; site <= base::kSiteCount; ++site)
        roots[site - 1] = "http://127.0.0.1:9/s" + std::to_string(site);
    return roots;
}

// Site numbers start at 1 and the table at 0, so number must lie in 1 to kSiteCount. The result
// refers to the table entry itself, which lets a test compare its address.
const search::ResourceSite& Site(int number) { return search::Sites()[number - 1]; }

TEST(SiteTable, SearchOrderNamesAndStatusTexts) {
    const char* names[] = {"花园影视"_gbk,   "极速云"_gbk,     "永久资源网"_gbk, "酷播资源网"_gbk,
                           "速度牛"_gbk,     "OK资源网"_gbk,   "我爱资源网"_gbk, "影视资源帝国"_gbk,
                           "最新资源网"_gbk, "百万资源网"_gbk, "156资源网"_gbk,  "97资源网"_gbk,
                           "131资源网"_gbk,  "八千客资源"_gbk, "酷云资源网"_gbk, "C值资源站"_gbk};
    // names has no stated size and is read up to index kSiteCount - 1, so a site added to the
    // table needs its name added here in the same position.
    for (int n = 1; n <= search::kSiteCount; ++n) {
        EXPECT_EQ(Site(n).number, n);
        EXPECT_STREQ(Site(n).name, names[n - 1]);
        // Compares pointers, not contents: the lookup must return the table's own entry.
        EXPECT_EQ(search::SiteByName(names[n - 1]), &Site(n));
    }
    // An unknown name gives null, so a caller has to check before using the result.
    EXPECT_EQ(search::SiteByName("无此站"_gbk), nullptr);
    // Two status texts do not repeat their site's name.
    EXPECT_STREQ(Site(3).statusText, "永久资源正在加载中..."_gbk);
    EXPECT_STREQ(Site(12).statusText, "九七资源网正在加载中..."_gbk);
    // Site 16 shows the plain form for contrast: the site's name followed by the loading text.
    EXPECT_STREQ(Site(16).statusText, "C值资源站正在加载中..."_gbk);
}

TEST(SiteTable, SearchAddresses) {
    const auto roots = Roots();
    struct Case {
        int site;
        const char* address;
    };
    // Site 4 expects a double slash after its root, and that is kept exactly as it stands. Sites 7
    // and 15 use a bare search.asp with no query.
    const Case cases[] = {
        {1, "http://127.0.0.1:9/s1/index.php?m=vod-search"},
        {4, "http://127.0.0.1:9/s4//index.php?m=vod-search"},
        {7, "http://127.0.0.1:9/s7/search.asp"},
        {15, "http://127.0.0.1:9/s15/search.asp"},
        {16, "http://127.0.0.1:9/s16/index.php?m=vod-search"},
    };
    for (const auto& c : cases) EXPECT_EQ(search::SearchAddress(Site(c.site), roots), c.address);
}

TEST(SearchBody, EncodesEveryByteInTheSiteEncoding) {
    struct Case {
        int site;
        Text word;
        Text body;
    };
    // Plain letters are percent-coded too, so "abc" becomes %61%62%63, a blank becomes %20 rather
    // than a plus, and an ampersand in the word (%26) cannot start a new field. The site decides
    // the field name, whether submit=search follows, and the encoding. An empty word still sends
    // its field, with nothing after the equals sign.
    const Case cases[] = {
        {1, "abc", "wd=%61%62%63&submit=search"},
        {7, "abc", "searchword=%61%62%63"},
        {2, "abc", "wd=%61%62%63"},
        {1, "中文"_gbk, "wd=%E4%B8%AD%E6%96%87&submit=search"},  // UTF-8: three bytes a character
        {7, "中文"_gbk, "searchword=%D6%D0%CE%C4"},              // GBK: two
        {15, "中文"_gbk, "searchword=%D6%D0%CE%C4"},
        {1, "中😀"_gbk, "wd=%E4%B8%AD%F0%9F%98%80&submit=search"},  // every character in UTF-8
        {7, "中😀文"_gbk, "searchword=%D6%D0%3F%CE%C4"},            // GBK has no emoji: "?"
        {16, "a b&", "wd=%61%20%62%26"},
        {4, "", "wd=&submit=search"},
        {7, "", "searchword="},
        {9, "", "wd="},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::SearchBody(Site(c.site), c.word), c.body)
            << "site " << c.site << " " << c.word;
}

TEST(RowsOfPage, EachPatternGivesItsColumns) {
    const auto roots = Roots();
    struct Case {
        int site;
        std::string page;
        std::vector<search::ResultRow> rows;
    };
    // The link is joined to the root as text: for site 1, root, "/" and "?m=vod-detail-id-1.html";
    // for site 5 the link brings its own slash. The "HD" cell of pattern B appears in no expected
    // column. A page that does not fit its site's pattern gives no rows at all, as does an empty
    // page.
    const Case cases[] = {
        {1,  // pattern A, links below root + "/"
         Page(RowA("?m=vod-detail-id-1.html", "山海情"_gbk, "国产剧"_gbk, "2026-12-01") +
              RowA("?m=vod-detail-id-2.html", "长安"_gbk, "动作片"_gbk, "2026-12-02")),
         {{"山海情"_gbk, "花园影视"_gbk, "http://127.0.0.1:9/s1/?m=vod-detail-id-1.html",
           "国产剧"_gbk, "2026-12-01"},
          {"长安"_gbk, "花园影视"_gbk, "http://127.0.0.1:9/s1/?m=vod-detail-id-2.html",
           "动作片"_gbk, "2026-12-02"}}},
        {5,  // pattern A, links below root alone
         Page(RowA("/?m=vod-detail-id-7.html", "山海情"_gbk, "国产剧"_gbk, "2026-11-30")),
         {{"山海情"_gbk, "速度牛"_gbk, "http://127.0.0.1:9/s5/?m=vod-detail-id-7.html",
           "国产剧"_gbk, "2026-11-30"}}},
        {2,  // pattern B: category is group 5, time group 8
         Page(RowB("/?m=vod-detail-id-3.html", "山海情"_gbk, "HD", "国产剧"_gbk, "2026-12-03")),
         {{"山海情"_gbk, "极速云"_gbk, "http://127.0.0.1:9/s2/?m=vod-detail-id-3.html",
           "国产剧"_gbk, "2026-12-03"}}},
        {7,  // pattern C: category group 4, time group 5
         Page(RowAsp("/detail/4.html", "山海情"_gbk, "连续剧"_gbk, "2026-12-04", true) +
              RowAsp("/detail/5.html", "长安"_gbk, "电影"_gbk, "2026-12-05", true)),
         {{"山海情"_gbk, "我爱资源网"_gbk, "http://127.0.0.1:9/s7/detail/4.html", "连续剧"_gbk,
           "2026-12-04"},
          {"长安"_gbk, "我爱资源网"_gbk, "http://127.0.0.1:9/s7/detail/5.html", "电影"_gbk,
           "2026-12-05"}}},
        {15,  // pattern D: the same cells without the separator row
         Page(RowAsp("/detail/6.html", "山海情"_gbk, "连续剧"_gbk, "2026-12-06", false)),
         {{"山海情"_gbk, "酷云资源网"_gbk, "http://127.0.0.1:9/s15/detail/6.html", "连续剧"_gbk,
           "2026-12-06"}}},
        {7,  // site 7 needs the separator row
         Page(RowAsp("/detail/6.html", "山海情"_gbk, "连续剧"_gbk, "2026-12-06", false)),
         {}},
        {2,  // a pattern A page on a pattern B site
         Page(RowA("/x.html", "山海情"_gbk, "国产剧"_gbk, "2026-12-01")),
         {}},
        {1, "", {}},
    };
    for (const auto& c : cases) {
        const auto rows = search::RowsOfPage(Site(c.site), roots, c.page);
        // Must stop the test on a mismatch, because the loop below uses the same index for both
        // lists.
        ASSERT_EQ(rows.size(), c.rows.size()) << "site " << c.site;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].title, c.rows[i].title);
            EXPECT_EQ(rows[i].site, c.rows[i].site);
            EXPECT_EQ(rows[i].address, c.rows[i].address);
            EXPECT_EQ(rows[i].category, c.rows[i].category);
            EXPECT_EQ(rows[i].updated, c.rows[i].updated);
        }
    }
}

// For site 8 the entity is cut out with nothing put in its place, so two of them between the name
// and 第1季 leave the two parts touching. The upper-case form stays.
TEST(RowsOfPage, OnlySite8DropsNbspFromTitles) {
    const auto page =
        Page(RowA("/1.html", "山海情&nbsp;&nbsp;第1季"_gbk, "国产剧"_gbk, "2026-12-01") +
             RowA("/2.html", "&NBSP;长安&nbsp;"_gbk, "电影"_gbk, "2026-12-01"));
    struct Case {
        int site;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {8, "山海情第1季"_gbk, "&NBSP;长安"_gbk},  // exact case only
        {6, "山海情&nbsp;&nbsp;第1季"_gbk, "&NBSP;长安&nbsp;"_gbk},
        {16, "山海情&nbsp;&nbsp;第1季"_gbk, "&NBSP;长安&nbsp;"_gbk},
    };
    for (const auto& c : cases) {
        // One page serves all three sites because each of them reads pattern A rows, so a
        // difference in titles can come only from the site.
        const auto rows = search::RowsOfPage(Site(c.site), Roots(), page);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].title, c.first) << "site " << c.site;
        EXPECT_EQ(rows[1].title, c.second) << "site " << c.site;
    }
}

TEST(RowsOfPage, EntitiesOtherThanNbspStayAsTheyAre) {
    // Site 8 is used because it does edit titles; its clean-up must not grow into general entity
    // decoding.
    const auto rows = search::RowsOfPage(
        Site(8), Roots(), Page(RowA("/a.html?x=1&amp;y=2", "A&amp;B&lt;C&gt;", "&quot;", "-")));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].title, "A&amp;B&lt;C&gt;");
    // The address keeps &amp; as written in the page, so it is not yet a decoded link.
    EXPECT_EQ(rows[0].address, "http://127.0.0.1:9/s8/a.html?x=1&amp;y=2");
    EXPECT_EQ(rows[0].category, "&quot;");
}

TEST(CategoryPages, ListingOrderSitesAndAddresses) {
    const auto roots = Roots();
    struct Case {
        const char* site;
        const char* address;
        const char* status;
    };
    // The order is that of the listing, not of the type ids: 22 comes before 21, and 21 before 20.
    // A site may appear more than once.
    const Case cases[] = {
        {"极速云"_gbk, "http://127.0.0.1:9/s2/?m=vod-type-id-16.html",
         "极速云资源正在加载中..."_gbk},
        {"酷播资源网"_gbk, "http://127.0.0.1:9/s4/?m=vod-type-id-16.html",
         "酷播资源网正在加载中..."_gbk},
        {"OK资源网"_gbk, "http://127.0.0.1:9/s6/?m=vod-type-id-22.html",
         "OK资源网正在加载中..."_gbk},
        {"OK资源网"_gbk, "http://127.0.0.1:9/s6/?m=vod-type-id-21.html",
         "OK资源网正在加载中..."_gbk},
        {"影视资源帝国"_gbk, "http://127.0.0.1:9/s8/?m=vod-type-id-21.html",
         "影视资源帝国正在加载中..."_gbk},
        {"影视资源帝国"_gbk, "http://127.0.0.1:9/s8/?m=vod-type-id-20.html",
         "影视资源帝国正在加载中..."_gbk},
    };
    const auto pages = search::CategoryPages();
    // Pages and cases are matched by index, so a page added to the listing needs its case at the
    // same place.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_STREQ(Site(pages[i].site).name, cases[i].site);
        EXPECT_EQ(search::CategoryPageAddress(pages[i], roots), cases[i].address);
        // The status text belongs to the page, not the site: the first one reads 极速云资源 although
        // the site is named 极速云.
        EXPECT_STREQ(pages[i].statusText, cases[i].status);
    }
}

TEST(FinalMessage, NamesTheWordWhenThereIsOne) {
    struct Case {
        int rows;
        Text word;
        Text message;
    };
    // An empty word drops the whole 与【】有关 phrase, while a single blank counts as a word and is
    // shown untrimmed. A count of 0 is still written out.
    const Case cases[] = {
        {0, "abc", "资源已全部加载完毕！总共加载了0个与【abc】有关的资源。"_gbk},
        {12, "山海情"_gbk, "资源已全部加载完毕！总共加载了12个与【山海情】有关的资源。"_gbk},
        {5, "", "资源已全部加载完毕！总共加载了5个资源。"_gbk},
        {0, " ", "资源已全部加载完毕！总共加载了0个与【 】有关的资源。"_gbk},
    };
    for (const auto& c : cases) EXPECT_EQ(search::FinalMessage(c.rows, c.word), c.message);
}

}  // namespace
