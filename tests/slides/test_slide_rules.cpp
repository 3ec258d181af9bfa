// The slide page rules on small pages: one channel per pattern, each fixture showing the
// column rules (prefixes, scheme tests, clean-ups, fixed titles, conversions).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "slides/fetch_slides.h"
#include "slides/slide_rules.h"
#include "web/encoding.h"

namespace {

using slides::SlideItem;
using slides::SlidePlatform;
using P = SlidePlatform;

// The enumeration is unscoped so that its values pass as the plain int channel that RuleFor and
// LocksOtherControls take. kHome is 0 and kAnimation is 4, and the loops below count the same
// numbers from 0 up to kChannelCount. A new value put in the middle would shift the later ones and
// make the rows and cases ask for another channel's rule.
enum Channel { kHome, kFilm, kTv, kVariety, kAnimation };

// One page and the carousel it must give. Platform and channel only choose the rule; the page is
// cut directly, so no settings, server or fetch takes part. The name starts with the pattern's
// name as TableNamesPagesMarkersAndPatterns lists it, which leads from a failure to the row of the
// table concerned.
struct Case {
    const char* name;
    SlidePlatform platform;
    int channel;
    // These are the bytes as a site would send them, in the charset the rule expects. Most texts
    // are GBK literals, but Q2 and Q3 are turned into UTF-8 here because their rules have convert
    // set, while their expected titles stay GBK.
    std::string page;
    // Items are compared whole and in page order: number, title, picture address, link. The
    // numbers count from 1 over the entries that matched, so an entry the pattern passes over
    // leaves no gap.
    std::vector<SlideItem> expected;
};

std::vector<Case> Cases() {
    return {
        {"T1 scheme-less picture gets https:, one with http inside is kept",
         P::Tencent,
         kHome,
         "<a href=\"x\"><div data-bgimage=\"before\"><div class=\"tit\">before</div>slider_nav"
         "<a href=\"https://v.qq.com/a.html\" class=\"i\">\n<div "
         "data-bgimage=\"//puui.qpic.cn/a.jpg\"></div>"
         "\n<div class=\"tit\">星河</div></a>"_gbk
         "<a href=\"https://v.qq.com/c.html\"><i data-bgimage=\"//img.example/httpdocs/c.jpg\"></i>"
         "<div class=\"tit\">夏日</div></a>slider_mask"_gbk
         "<a href=\"y\"><div data-bgimage=\"after\"><div class=\"tit\">after</div>",
         {{1, "星河"_gbk, "https://puui.qpic.cn/a.jpg", "https://v.qq.com/a.html"},
          {2, "夏日"_gbk, "//img.example/httpdocs/c.jpg", "https://v.qq.com/c.html"}}},
        {"T2 the TV page reads image= and the link text",
         P::Tencent,
         kTv,
         "slider_nav<a href=\"https://v.qq.com/tv/1.html\" data-image=\"http://img/1.jpg\" "
         "title=\"x\">长歌</a>slider_mask"_gbk,
         {{1, "长歌"_gbk, "http://img/1.jpg", "https://v.qq.com/tv/1.html"}}},
        {"S1 picture tested for https:, link always prefixed",
         P::Sohu,
         kVariety,
         "top_ad{p:\"//photocdn.sohu.com/a.jpg\",x:1,l:\"//tv.sohu.com/s/a.html\",y:2,t:\"综艺甲\",}"_gbk
         "{p:\"https://photocdn.sohu.com/b.jpg\",l:\"tv.sohu.com/b\",t:\"乙\",}"_gbk
         "{p:\"http://photo/c.jpg\",l:\"\",t:\"丙\",}<div class="_gbk,
         {{1, "综艺甲"_gbk, "https://photocdn.sohu.com/a.jpg", "https://tv.sohu.com/s/a.html"},
          {2, "乙"_gbk, "https://photocdn.sohu.com/b.jpg", "https:tv.sohu.com/b"},
          {3, "丙"_gbk, "https:http://photo/c.jpg", "https:"}}},
        {"S2 bare line feeds only; title from group 4",
         P::Sohu,
         kFilm,
         "top_ad\np:\"//a.jpg\",\np1:\"//a1.jpg\",\nl:\"//tv.sohu.com/m/1.html\",\nt:\"电影一\",\n"_gbk
         "p:\"//b.jpg\",\r\np1:\"//b1.jpg\",\r\nl:\"//b.html\",\r\nt:\"断行\",\n按排序"_gbk,
         {{1, "电影一"_gbk, "https://a.jpg", "https://tv.sohu.com/m/1.html"}}},
        {"L1 brackets removed from the address, also inside it",
         P::LeTV,
         kHome,
         "focus_list<li style=\"background:url(http://i1.letvimg.com/a(1).jpg);\"><a title=\"乐视甲\""_gbk
         "target=\"_blank\"href=\"http://www.le.com/ptv/1.html\"></a></li>focus_nav",
         {{1, "乐视甲"_gbk, "http://i1.letvimg.com/a1.jpg", "http://www.le.com/ptv/1.html"}}},
        {"L2 fixed title, picture between the brackets of group 3",
         P::LeTV,
         kFilm,
         "slides<li><a style=\"background:url(http://i2.letvimg.com/b.jpg) no-repeat\"></a>"
         "<a title=\"乐视乙\"target=\"_blank\"href=\"http://movie.le.com/2.html\"></a></li></ul>"_gbk,
         {{1, "仅提供幻灯片"_gbk, "http://i2.letvimg.com/b.jpg", "http://movie.le.com/2.html"}}},
        {"M1 title joined by the full-width colon, also when the second part is empty",
         P::MangoTV,
         kFilm,
         "honey-focus-list<li><a href=\"https://www.mgtv.com/b/1.html\" target=\"_blank\" "
         "data-img=\"//0img.hitv.com/a.jpg\" data-bgcolor=\"#000\">\n"
         "                    <p class=\"til\">芒果甲</p>\n                    <p class=\"txt\">副标题</p>"_gbk
         "<a href=\"https://www.mgtv.com/b/2.html\" target=\"_blank\" data-img=\"https://x/b.jpg\" "
         "data-bgcolor=\"#fff\">\n                    <p class=\"til\">芒果乙</p>\n"_gbk
         "                    <p class=\"txt\"></p></ul>",
         {{1, "芒果甲：副标题"_gbk, "https://0img.hitv.com/a.jpg", "https://www.mgtv.com/b/1.html"},
          {2, "芒果乙："_gbk, "https://x/b.jpg", "https://www.mgtv.com/b/2.html"}}},
        {"Q1 home: scheme added to picture and link only when missing",
         P::IQiyi,
         kHome,
         "focus-index-list<li img=\"//pic.iqiyi.com/a.jpg\" x><a href=\"//www.iqiyi.com/v_1.html\" "
         "y alt=\"爱奇艺甲\"></li><li img=\"('http://pic.iqiyi.com/b.jpg')\"><a "_gbk
         "href=\"http://www.iqiyi.com/v_2.html\" alt=\"爱奇艺乙\"></li></ul>"_gbk,
         {{1, "爱奇艺甲"_gbk, "https://pic.iqiyi.com/a.jpg", "https://www.iqiyi.com/v_1.html"},
          {2, "爱奇艺乙"_gbk, "http://pic.iqiyi.com/b.jpg", "http://www.iqiyi.com/v_2.html"}}},
        {"Q2 UTF-8 block converted; quotes and brackets removed, https: in front",
         P::IQiyi,
         kFilm,
         web::TextToUtf8("img-list<li style=\"background-image:url('//pic1.iqiyipic.com/d.jpg')\"\n"
                         "<a class=\"img-link\" href=\"//www.iqiyi.com/d1.html\" data-x "
                         "data-indexfocus-currenttitleelem=\"电影标题\" ></li>focus_title"_gbk),
         {{1, "电影标题"_gbk, "https://pic1.iqiyipic.com/d.jpg", "//www.iqiyi.com/d1.html"}}},
        {"Q3 with a scheme only brackets go; without, &quot; goes too",
         P::IQiyi,
         kTv,
         web::TextToUtf8("img-list<li style=\"background:url(http://pic2.iqiyipic.com/e.jpg);\" >"
                         "<a href=\"//www.iqiyi.com/e.html\" class=\"img-link\" "
                         "data-indexfocus-currenttitleelem=\"剧集\">"_gbk
                         "<li style=\"background:url(&quot;//pic2/f.jpg&quot;);\" >"
                         "<a href=\"//www.iqiyi.com/f.html\" class=\"img-link\" "
                         "data-indexfocus-currenttitleelem=\"第二部\">focus_title"_gbk),
         {{1, "剧集"_gbk, "http://pic2.iqiyipic.com/e.jpg", "//www.iqiyi.com/e.html"},
          {2, "第二部"_gbk, "https://pic2/f.jpg", "//www.iqiyi.com/f.html"}}},
        {"Q4 ('//address') loses brackets and quotes and gets https:",
         P::IQiyi,
         kAnimation,
         "img-list<li style=\"background:url('//pic3/g.jpg');\"><a href=\"//www.iqiyi.com/g.html\" "
         "class=\"img-link\" title=\"动漫甲\"></li></ul>"_gbk,
         {{1, "动漫甲"_gbk, "https://pic3/g.jpg", "//www.iqiyi.com/g.html"}}},
        {"Q5 fixed title; https: before the link even when it has a scheme",
         P::IQiyi,
         kVariety,
         "img-list<div style=\"background:url(//pic4/h.jpg);\"><a target=\"_blank\" "
         "rseat=\"focus_1\" "
         "href=\"https://www.iqiyi.com/h.html\"></div>focus-title",
         {{1, "未匹配到有效标题"_gbk, "https://pic4/h.jpg", "https:https://www.iqiyi.com/h.html"}}},
        {"Y1 home: picture http: without brackets and quotes, link https:",
         P::Youku,
         kHome,
         "focus-list<li style=\"background-image:url('//img.alicdn.com/y.jpg');\">"
         "<a href=\"//v.youku.com/y1.html\" alt=\"优酷甲\"></a></li></ul>"_gbk,
         {{1, "优酷甲"_gbk, "http://img.alicdn.com/y.jpg", "https://v.youku.com/y1.html"}}},
        {"Y2 script data: \\u escapes decoded, escaped slashes restored",
         P::Youku,
         kFilm,
         "var x = {data: [{\"img\":\"\\/\\/img.alicdn.com\\/m.jpg\",\"title\":\"\\u661f\\u6cb3\","
         "\"url\":\"\\/\\/v.youku.com\\/m1.html\"}],true})",
         {{1, "星河"_gbk, "http://img.alicdn.com/m.jpg", "https://v.youku.com/m1.html"}}},
        {"P1 the optional group keeps the address's ?",
         P::PPTV,
         kHome,
         "<ul id=\"sliderBtns\"><li><a source=\"http://img.pplive.cn/p.jpg\"  title=\"PP甲\"  "_gbk
         "href='http://v.pptv.com/show/1.html?rcc_src=www_index'></a></li></ul>",
         {{1, "PP甲"_gbk, "http://img.pplive.cn/p.jpg", "http://v.pptv.com/show/1.html?"}}},
        {"P2 groups 2, 1, 3 as they are",
         P::PPTV,
         kFilm,
         "sliderBtns\"><a data-source=\"//img/p2.jpg\" title=\"PP乙\"  href='//v.pptv.com/2.html'></a></ul>"_gbk,
         {{1, "PP乙"_gbk, "//img/p2.jpg", "//v.pptv.com/2.html"}}},
        {"P3 variety: groups 4, 3, 1",
         P::PPTV,
         kVariety,
         "slider_btns\"><a  href='http://v.pptv.com/3.html' class=\"x\"><img "
         "data-source=\"http://img/p3.jpg\" "
         "title=\"PP丙\"></a></ul>"_gbk,
         {{1, "PP丙"_gbk, "http://img/p3.jpg", "http://v.pptv.com/3.html"}}},
    };
}

// Runs the cases through the two steps a page takes once it is read: RuleFor picks the rule,
// CutSlides applies it. The check is an EXPECT, so one broken pattern doesn't hide the results of
// the cases after it.
TEST(SlideRules, EachPatternCutsItsFixture) {
    for (const Case& c : Cases()) {
        // The callback and the stop token are left out here, so only the returned list counts;
        // tests/slides/test_slides_worker.cpp passes both.
        const auto items = slides::CutSlides(slides::RuleFor(c.platform, c.channel), c.page);
        EXPECT_EQ(items, c.expected) << c.name;
    }
}

// Covers pages on which the markers or the fields are missing. Such pages must give an empty list
// or bare prefixes, not an entry cut from the wrong part of the page.
TEST(SlideRules, BrokenBlocksGiveNothing) {
    const auto& tencent = slides::RuleFor(P::Tencent, kHome);
    // The smallest entry the Tencent home pattern accepts, with one letter for each of link,
    // picture and title. The same string is used in the wrong and in the right marker order.
    const std::string entry =
        "<a href=\"a\"><div data-bgimage=\"b\"></div><div class=\"tit\">c</div>";
    // An empty page has no left marker, so there is no block to search.
    EXPECT_TRUE(slides::CutSlides(tencent, "").empty());
    // The left marker without a right one after it: nothing, although the pattern matches.
    EXPECT_TRUE(slides::CutSlides(tencent, "slider_mask slider_nav" + entry).empty());
    // The counter-check: the same entry between the markers in the right order gives one item.
    // Without it, the empty result above could also come from an entry that never matched the
    // pattern.
    EXPECT_EQ(slides::CutSlides(tencent, "slider_nav" + entry + "slider_mask").size(), 1u);
    // A Youku picture group that took no part leaves the prefix alone.
    const auto youku =
        slides::CutSlides(slides::RuleFor(P::Youku, kTv),
                          "var posterTvGrid[{\"img\":\"\",\"title\":\"t\",\"url\":\"\"}]);");
    // This one is an ASSERT because the next lines index youku[0], which must not be read from an
    // empty list.
    ASSERT_EQ(youku.size(), 1u);
    // The prefix is added without looking at what follows it: an empty img gives "http:" and
    // nothing more.
    EXPECT_EQ(youku[0].pictureAddress, "http:");
    // The link has its own prefix, so an empty url ends as "https:" and not as "http:".
    EXPECT_EQ(youku[0].link, "https:");
}

// Pins the whole rule table, which the fixtures above reach only in part: they show each pattern
// on one channel, while this checks which page, markers and pattern every other channel uses.
TEST(SlideRules, TableNamesPagesMarkersAndPatterns) {
    // A copy of the rule's columns in plain types. It is written out by hand on purpose of
    // comparison: values taken from the rules themselves would agree with any change.
    struct Row {
        SlidePlatform platform;
        int channel;
        // The name under which the page's root address is looked up in the settings; the worker
        // test redirects the Tencent pages by setting slideSites["Tencent"]. Renaming a site here
        // and in the rules therefore also changes the key a settings entry must have.
        const char* site;
        // The part that follows the site's root. Sites that keep all channels under one root
        // differ here, as Tencent does, while LeTV and PPTV have a root of their own for each
        // channel and "/" throughout.
        const char* path;
        const char* left;
        const char* right;
        // True when the block comes as UTF-8 and has to be converted before the pattern is
        // applied. Only the film and TV pages of iQIYI have it set.
        bool convert;
        const char* pattern;
    };
    // Seven platforms with five channels each make 35 rows, one for each pair. Some pairs share a
    // page on purpose: Sohu's home and TV rows are the same but for the channel. Markers can
    // differ by a single character, as "focus_title" for iQIYI's film and TV pages and
    // "focus-title" for its variety page, so they must not be made uniform.
    const Row rows[] = {
        {P::Tencent, kHome, "Tencent", "/", "slider_nav", "slider_mask", false, "T1"},
        {P::Tencent, kFilm, "Tencent", "/movie/", "slider_nav", "slider_mask", false, "T1"},
        {P::Tencent, kTv, "Tencent", "/tv/", "slider_nav", "slider_mask", false, "T2"},
        {P::Tencent, kVariety, "Tencent", "/x/variety/", "slider_nav", "slider_mask", false, "T1"},
        {P::Tencent, kAnimation, "Tencent", "/cartoon/", "slider_nav", "slider_mask", false, "T1"},
        {P::Sohu, kHome, "Sohu", "/drama/", "top_ad", "<div class=", false, "S1"},
        {P::Sohu, kFilm, "Sohu", "/movie/", "top_ad", "按排序"_gbk, false, "S2"},
        {P::Sohu, kTv, "Sohu", "/drama/", "top_ad", "<div class=", false, "S1"},
        {P::Sohu, kVariety, "Sohu", "/show/", "top_ad", "<div class=", false, "S1"},
        {P::Sohu, kAnimation, "Sohu", "/comic/", "top_ad", "<div class=", false, "S1"},
        {P::LeTV, kHome, "LeTVHome", "/", "focus_list", "focus_nav", false, "L1"},
        {P::LeTV, kFilm, "LeTVFilm", "/", "slides", "</li></ul>", false, "L2"},
        {P::LeTV, kTv, "LeTVTV", "/", "focus_list", "focus_nav", false, "L1"},
        {P::LeTV, kVariety, "LeTVVariety", "/", "focus_list", "focus_nav", false, "L1"},
        {P::LeTV, kAnimation, "LeTVAnimation", "/", "slides", "</li></ul>", false, "L2"},
        {P::MangoTV, kHome, "MangoTV", "/", "honey-focus-list", "</ul>", false, "M1"},
        {P::MangoTV, kFilm, "MangoTV", "/movie/", "honey-focus-list", "</ul>", false, "M1"},
        {P::MangoTV, kTv, "MangoTV", "/tv/", "honey-focus-list", "</ul>", false, "M1"},
        {P::MangoTV, kVariety, "MangoTV", "/show/", "honey-focus-list", "</ul>", false, "M1"},
        {P::MangoTV, kAnimation, "MangoTV", "/cartoon/", "honey-focus-list", "</ul>", false, "M1"},
        {P::IQiyi, kHome, "iQIYIHome", "/", "focus-index-list", "</ul>", false, "Q1"},
        {P::IQiyi, kFilm, "iQIYI", "/dianying/", "img-list", "focus_title", true, "Q2"},
        {P::IQiyi, kTv, "iQIYI", "/dianshiju/", "img-list", "focus_title", true, "Q3"},
        {P::IQiyi, kVariety, "iQIYI", "/zongyi/", "img-list", "focus-title", false, "Q5"},
        {P::IQiyi, kAnimation, "iQIYI", "/dongman/", "img-list", "</ul>", false, "Q4"},
        {P::Youku, kHome, "YoukuHome", "/", "focus-list", "</ul>", false, "Y1"},
        {P::Youku, kFilm, "YoukuFilm", "/", "data: [", "true})", false, "Y2"},
        {P::Youku, kTv, "YoukuTV", "/", "var posterTvGrid", ");", false, "Y2"},
        {P::Youku, kVariety, "YoukuVariety", "/", "var posterTvGrid", ");", false, "Y2"},
        {P::Youku, kAnimation, "YoukuAnimation", "/", "var posterMovieGrid", ");", false, "Y2"},
        {P::PPTV, kHome, "PPTVHome", "/", "<ul id=\"sliderBtns", "</ul>", false, "P1"},
        {P::PPTV, kFilm, "PPTVFilm", "/", "sliderBtns", "</ul>", false, "P2"},
        {P::PPTV, kTv, "PPTVTV", "/", "sliderBtns", "</ul>", false, "P2"},
        {P::PPTV, kVariety, "PPTVVariety", "/", "slider_btns", "</ul>", false, "P3"},
        {P::PPTV, kAnimation, "PPTVAnimation", "/", "slider_btns", "</ul>", false, "P2"},
    };
    // The page addresses are built from the defaults, so no ini file on the machine can change the
    // result. The test on them below is for a leading "http", which holds for https addresses too.
    const auto defaults = base::Settings::Defaults();
    for (const Row& row : rows) {
        const auto& rule = slides::RuleFor(row.platform, row.channel);
        // Site and channel number name the row in a failure, for example "Sohu 1" for Sohu's film
        // page.
        const std::string where = std::string(row.site) + " " + std::to_string(row.channel);
        // The site is a plain C string in the rule, as the comparison with nullptr further down
        // shows. EXPECT_EQ would compare two pointers here, so the text needs EXPECT_STREQ; the
        // same goes for path and patternName.
        EXPECT_STREQ(rule.site, row.site) << where;
        EXPECT_STREQ(rule.path, row.path) << where;
        // The markers are string objects in the rule, so EXPECT_EQ compares their text.
        EXPECT_EQ(rule.left, row.left) << where;
        EXPECT_EQ(rule.right, row.right) << where;
        EXPECT_EQ(rule.convert, row.convert) << where;
        EXPECT_STREQ(rule.patternName, row.pattern) << where;
        // Every page has a built-in public address.
        EXPECT_EQ(slides::PageAddress(rule, defaults).rfind("http", 0), 0u) << where;
    }
}

// Locking and releasing are asked for separately and don't mirror each other. For Youku's film
// channel nothing is locked at the start, yet the end of the fetch still releases; for the other
// platforms both answers are no.
TEST(SlideRules, OnlyYoukuHomeLocksAndEveryYoukuFetchReleases) {
    for (const auto& button : slides::PlatformButtons()) {
        for (int channel = 0; channel < slides::kChannelCount; ++channel) {
            // The expected value is worked out for each pair, so the test proves the one yes and
            // also every no.
            EXPECT_EQ(slides::LocksOtherControls(button.platform, channel),
                      button.platform == P::Youku && channel == kHome);
        }
        // Stands outside the channel loop because releasing depends on the platform alone.
        EXPECT_EQ(slides::ReleasesControlsAtEnd(button.platform), button.platform == P::Youku);
    }
}

// Leaves the given byte in a stretch of stack below the caller, where a later call's
// temporaries will lie.
[[gnu::noinline]] void FillStack(unsigned char byte) {
    // Nothing reads the array, so without volatile the writes could be dropped. It has 65,536
    // bytes so that it reaches well below the caller's frame, and the function must not be
    // inlined, or the array would become part of that frame instead of lying where later calls go.
    volatile unsigned char bytes[64 * 1024];
    // The reference matters: a copy of each element would leave the array itself unwritten.
    for (auto& b : bytes) b = byte;
}

// The table is built on first use (each test runs in its own process): building it must not
// depend on what the stack held before. clang 14 once made it free a temporary it had never
// made, which under AddressSanitizer crashed at the first rule asked for.
TEST(SlideRules, TableBuildsOverAStackFullOfOldBytes) {
    // Must come before anything that asks for a rule. Once the table is built, later calls only
    // read it, and old bytes on the stack would no longer have a part in the result.
    FillStack(0xA5);
    // The first RuleFor call builds the table; the rest of the loop then reads every rule, so
    // damage to a later entry shows as well.
    for (const auto& button : slides::PlatformButtons()) {
        for (int channel = 0; channel < slides::kChannelCount; ++channel) {
            const auto& rule = slides::RuleFor(button.platform, channel);
            EXPECT_NE(rule.site, nullptr);
            // Reading the strings, and not only fetching the rule, makes a spoiled entry visible.
            EXPECT_FALSE(rule.pattern.empty()) << rule.site;
            EXPECT_FALSE(rule.left.empty()) << rule.site;
        }
    }
}

}  // namespace
