#include "slides/slide_rules.h"

#include <array>

#include "extract/gbk_literal.h"

namespace slides {
namespace {

// The carousel patterns, exactly as the pages need them: blanks and line feeds are part
// of the markup they match. A pattern beginning "url((.*?))" captures the page's own
// "(...)" in groups 1 and 2.
const Text T1 =
    "href=\"(.*?)\"([\\s\\S]*?)data-bgimage=\"(.*?)\"([\\s\\S]*?)<div class=\"tit\">(.*?)</div>";
const Text T2 = "href=\"(.*?)\"([\\s\\S]*?)image=\"(.*?)\"([\\s\\S]*?)>(.*?)</a>";
const Text S1 = "p:\"(.*?)\",([\\s\\S]*?)l:\"(.*?)\",([\\s\\S]*?)t:\"(.*?)\",";
const Text S2 = "p:\"(.*?)\",\np1:\"(.*?)\",\nl:\"(.*?)\",\nt:\"(.*?)\",";
const Text L1 = "url((.*?));(.*?)<a title=\"(.*?)\"target=\"_blank\"href=\"(.*?)\">";
const Text L2 = "url((.*?))(.*?)<a title=\"(.*?)\"target=\"_blank\"href=\"(.*?)\">";
const Text M1 =
    "<a href=\"(.*?)\" target=\"_blank\" data-img=\"(.*?)\" data-bgcolor=\"(.*?)\">\n              "
    "      <p class=\"til\">(.*?)</p>\n                    <p class=\"txt\">(.*?)</p>";
const Text Q1 = "img=\"(.*?)\"([\\s\\S]*?)<a href=\"(.*?)\"([\\s\\S]*?)alt=\"(.*?)\"";
const Text Q2 =
    "url((.*?))\"\n([\\s\\S]*?)<a class=\"img-link\" "
    "href=\"(.*?)\"([\\s\\S]*?)data-indexfocus-currenttitleelem=\"(.*?)\" ";
const Text Q3 =
    "url((.*?));\" ([\\s\\S]*?)<a href=\"(.*?)\" "
    "class=\"img-link\"([\\s\\S]*?)data-indexfocus-currenttitleelem=\"(.*?)\"";
const Text Q4 = "url((.*?));\">([\\s\\S]*?)<a href=\"(.*?)\" class=\"img-link\" title=\"(.*?)\"";
const Text Q5 = "url((.*?));([\\s\\S]*?)<a target=\"_blank\" rseat=\"(.*?)\" href=\"(.*?)\"";
const Text Y1 = "url((.*?));([\\s\\S]*?)<a href=\"(.*?)\" alt=\"(.*?)\"";
const Text Y2 = "img\":\"(.*?)\",\"title\":\"(.*?)\",\"url\":\"(.*?)\"}";
// In P1 the "?" after group 3 makes the group optional; the page's own "?" stays in it.
const Text P1 = "source=\"(.*?)\"  title=\"(.*?)\"  href='(.*?)?rcc_src=www_index'";
const Text P2 = "data-source=\"(.*?)\" title=\"(.*?)\"  href='(.*?)'";
const Text P3 = "<a  href='(.*?)'([\\s\\S]*?)data-source=\"(.*?)\" title=\"(.*?)\">";

const Pairs kBrackets = {{"(", ""}, {")", ""}};
const Pairs kQuotedBrackets = {{"('", ""}, {"')", ""}, {"(", ""}, {")", ""}};
const Pairs kQuotedBracketsAndEntity = {
    {"('", ""}, {"')", ""}, {"(", ""}, {")", ""}, {"&quot;", ""}};
const Pairs kBackslashes = {{"\\", ""}};
// Script text writes "/" as "\/"; home-page addresses stand in ('...').
const Pairs kYoukuPicture = {{"\\", ""}, {"('", ""}, {"')", ""}};

ColumnRule Group(int n) { return {.piece = {.group = n}}; }
ColumnRule Fixed(const Text& text) { return {.piece = {.prefix = text}}; }
ColumnRule Prefixed(const Text& prefix, int n, Pairs removals = {}) {
    return {.piece = {.group = n, .removals = std::move(removals), .prefix = prefix}};
}
// prefix + group n, unless group n already contains `scheme`.
ColumnRule SchemeUnless(const Text& scheme, const Text& prefix, int n) {
    return {
        .piece = {.group = n, .prefix = prefix}, .whenContains = scheme, .instead = {.group = n}};
}

// Tencent Video: https pages, one pair of markers.
SlidePageRule Tencent(const char* path, const char* patternName, const Text& pattern) {
    return {"Tencent",     path,     "slider_nav",
            "slider_mask", false,    patternName,
            pattern,       Group(5), SchemeUnless("http", "https:", 3),
            Group(1)};
}

// Sohu Video: the test is "https:", and every link gets "https:".
SlidePageRule Sohu(const char* path, const char* right, const char* patternName,
                   const Text& pattern, int titleGroup) {
    return {"Sohu",
            path,
            "top_ad",
            right,
            false,
            patternName,
            pattern,
            Group(titleGroup),
            SchemeUnless("https:", "https:", 1),
            Prefixed("https:", 3)};
}

SlidePageRule LeTVFocus(const char* site) {
    return {site,        "/",      "focus_list",
            "focus_nav", false,    "L1",
            L1,          Group(4), Prefixed("", 1, kBrackets),
            Group(5)};
}
SlidePageRule LeTVSlides(const char* site, ColumnRule title) {
    return {site,
            "/",
            "slides",
            "</li></ul>",
            false,
            "L2",
            L2,
            std::move(title),
            {.piece = {.group = 3, .cutLeft = "(", .cutRight = ")"}},
            Group(5)};
}

SlidePageRule MangoTV(const char* path) {
    return {"MangoTV",
            path,
            "honey-focus-list",
            "</ul>",
            false,
            "M1",
            M1,
            {.piece = {.group = 4, .joiner = "："_gbk, .joinGroup = 5}},
            SchemeUnless("http", "https:", 2),
            Group(1)};
}

// iQIYI pictures: an address with a scheme only loses its brackets and quotes.
ColumnRule IQiyiPicture(Piece withoutScheme) {
    return {.piece = std::move(withoutScheme),
            .whenContains = "http",
            .instead = {.group = 1, .removals = kQuotedBrackets}};
}
const ColumnRule kIQiyiChannelPicture =
    IQiyiPicture({.group = 2, .removals = kQuotedBracketsAndEntity, .prefix = "https:"});
SlidePageRule IQiyiChannel(const char* path, const char* right, bool convert,
                           const char* patternName, const Text& pattern, int titleGroup) {
    return {"iQIYI",
            path,
            "img-list",
            right,
            convert,
            patternName,
            pattern,
            Group(titleGroup),
            kIQiyiChannelPicture,
            Group(4)};
}

SlidePageRule YoukuGrid(const char* site, const char* left, const char* right) {
    return {site,
            "/",
            left,
            right,
            false,
            "Y2",
            Y2,
            {.piece = {.group = 2, .unescape = true}},
            Prefixed("http:", 1, kYoukuPicture),
            Prefixed("https:", 3, kBackslashes)};
}

SlidePageRule PPTV(const char* site, const char* left, const char* patternName,
                   const Text& pattern) {
    return {site, "/", left, "</ul>", false, patternName, pattern, Group(2), Group(1), Group(3)};
}

using PlatformRules = std::array<SlidePageRule, kChannelCount>;

// Per platform in button order; per channel 首页, 电影, 电视剧, 综艺, 动漫. Each platform's row is
// its own statement: clang 14 built the whole table as one initializer wrongly (at its end it
// destroyed a temporary it had never made, freeing whatever the stack held).
const std::array<PlatformRules, 7>& Table() {
    static const std::array<PlatformRules, 7> table = [] {
        std::array<PlatformRules, 7> rows;
        // Tencent Video
        rows[0] = {Tencent("/", "T1", T1), Tencent("/movie/", "T1", T1), Tencent("/tv/", "T2", T2),
                   Tencent("/x/variety/", "T1", T1), Tencent("/cartoon/", "T1", T1)};
        // Sohu Video: the home channel reads the TV drama page.
        rows[1] = {
            Sohu("/drama/", "<div class=", "S1", S1, 5), Sohu("/movie/", "按排序"_gbk, "S2", S2, 4),
            Sohu("/drama/", "<div class=", "S1", S1, 5), Sohu("/show/", "<div class=", "S1", S1, 5),
            Sohu("/comic/", "<div class=", "S1", S1, 5)};
        // iQIYI
        rows[2] = {SlidePageRule{"iQIYIHome", "/", "focus-index-list", "</ul>", false, "Q1", Q1,
                                 Group(5), IQiyiPicture({.group = 1, .prefix = "https:"}),
                                 SchemeUnless("http", "https:", 3)},
                   IQiyiChannel("/dianying/", "focus_title", true, "Q2", Q2, 6),
                   IQiyiChannel("/dianshiju/", "focus_title", true, "Q3", Q3, 6),
                   SlidePageRule{"iQIYI", "/zongyi/", "img-list", "focus-title", false, "Q5", Q5,
                                 Fixed("未匹配到有效标题"_gbk), Prefixed("https:", 1, kBrackets),
                                 Prefixed("https:", 5)},
                   IQiyiChannel("/dongman/", "</ul>", false, "Q4", Q4, 5)};
        // Youku
        rows[3] = {SlidePageRule{"YoukuHome", "/", "focus-list", "</ul>", false, "Y1", Y1, Group(5),
                                 Prefixed("http:", 1, kYoukuPicture), Prefixed("https:", 4)},
                   YoukuGrid("YoukuFilm", "data: [", "true})"),
                   YoukuGrid("YoukuTV", "var posterTvGrid", ");"),
                   YoukuGrid("YoukuVariety", "var posterTvGrid", ");"),
                   YoukuGrid("YoukuAnimation", "var posterMovieGrid", ");")};
        // Mango TV
        rows[4] = {MangoTV("/"), MangoTV("/movie/"), MangoTV("/tv/"), MangoTV("/show/"),
                   MangoTV("/cartoon/")};
        // LeTV: each channel its own site.
        rows[5] = {LeTVFocus("LeTVHome"), LeTVSlides("LeTVFilm", Fixed("仅提供幻灯片"_gbk)),
                   LeTVFocus("LeTVTV"), LeTVFocus("LeTVVariety"),
                   LeTVSlides("LeTVAnimation", Group(4))};
        // PPTV: groups as they are.
        rows[6] = {PPTV("PPTVHome", "<ul id=\"sliderBtns", "P1", P1),
                   PPTV("PPTVFilm", "sliderBtns", "P2", P2), PPTV("PPTVTV", "sliderBtns", "P2", P2),
                   SlidePageRule{"PPTVVariety", "/", "slider_btns", "</ul>", false, "P3", P3,
                                 Group(4), Group(3), Group(1)},
                   PPTV("PPTVAnimation", "slider_btns", "P2", P2)};
        return rows;
    }();
    return table;
}

}  // namespace

const SlidePageRule& RuleFor(SlidePlatform platform, int channel) {
    return Table()[static_cast<std::size_t>(platform)][static_cast<std::size_t>(channel)];
}

Text PageAddress(const SlidePageRule& rule, const base::Settings& settings) {
    const auto base = settings.slideSites.find(rule.site);
    return (base == settings.slideSites.end() ? Text() : base->second) + rule.path;
}

}  // namespace slides
