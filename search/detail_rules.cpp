/*
 * Holds the tables and cuts that turn a site name into a way of reading its detail page.
 * DetailRuleFor finds the group's rule, whose cover field steers CoverAddress and whose group
 * selects rows of kMarkerRows through SortMarkersFor. CoverCopyText goes by site name through its
 * own lists, not through the rule. A new site therefore needs an entry in DetailGroups and, if a
 * cover click is to copy something, one in those lists as well.
 */
#include "search/detail_rules.h"

#include <algorithm>

#include "extract/gbk_literal.h"
#include "extract/text_between.h"

namespace search {

namespace {

const Text kSuduniu = "速度牛"_gbk;
const Text kUploadVod = "/upload/vod";

Text LazyCut(const Text& page) {
    return extract::TextBetween(page, "<img class=\"lazy\" src=\"", "\"");
}
Text ImgCut(const Text& page) { return extract::TextBetween(page, "<img src=\"", "\""); }
// The cut depends on the exact CR LF and tab before the tag; this is what tells the row's picture
// from other images on the page.
Text RowImgCut(const Text& page) {
    return extract::TextBetween(page, ";\">\r\n\t<img src=\"", "\"");
}

Text Without(const Text& text, std::vector<std::pair<Text, Text>> removals) {
    return extract::ReplaceMany(text, removals);
}

// The bits follow the order of DetailGroup's enumerators, because BitOf derives them by shifting:
// G2 has the value 2 and gives 1 << 2 = 4, which is kG2. Reordering or inserting a group means
// changing both enums together.
enum GroupBit : unsigned {
    kG1a = 1u << 0,
    kG1b = 1u << 1,
    kG2 = 1u << 2,
    kG3 = 1u << 3,
    kG4 = 1u << 4,
    kG5 = 1u << 5,
    kAllGroups = kG1a | kG1b | kG2 | kG3 | kG4 | kG5,
};

unsigned BitOf(DetailGroup group) { return 1u << static_cast<unsigned>(group); }

// A marker is either a setting (member of PlatformMarkers) or a fixed text.
struct MarkerRow {
    // Exactly one of setting and fixed is set in a row; fixed is read only when setting is null.
    Text PlatformMarkers::*setting;
    const char* fixed;
    PlaySource source;
    unsigned groups;
};

// Row order is the order in which markers are tested. G1a and G1b get 11 markers and the other
// groups 12. For G2 to G5 two rows lead to CloudPlay, so an item holding both the cloudPlay
// setting's text and "share" enters that list twice.
const MarkerRow kMarkerRows[] = {
    {&PlatformMarkers::tencent, nullptr, PlaySource::Tencent, kAllGroups},
    {&PlatformMarkers::letv, nullptr, PlaySource::LeTv, kAllGroups},
    {&PlatformMarkers::pptv, nullptr, PlaySource::Pptv, kAllGroups},
    {&PlatformMarkers::iqiyi, nullptr, PlaySource::Iqiyi, kAllGroups},
    {&PlatformMarkers::sohu, nullptr, PlaySource::Sohu, kAllGroups},
    {&PlatformMarkers::youku, nullptr, PlaySource::Youku, kAllGroups},
    {&PlatformMarkers::mangoTv, nullptr, PlaySource::MangoTv, kAllGroups},
    {&PlatformMarkers::wasu, nullptr, PlaySource::Wasu, kAllGroups},
    {nullptr, ".mp4", PlaySource::Mp4, kAllGroups},
    {nullptr, ".m3u8", PlaySource::M3u8, kAllGroups},
    {&PlatformMarkers::cloudPlay, nullptr, PlaySource::CloudPlay, kG2 | kG3 | kG4 | kG5},
    {nullptr, "share", PlaySource::CloudPlay, kG1a | kG2 | kG3 | kG4 | kG5},
    {nullptr, "=Q5", PlaySource::Other, kG1b},
};

// The lazy group ends each item at the first "</li>" after the checkbox.
const Text kItemPattern = "checked=\"\" />(.*?)</li>";

}  // namespace

// The table is built on the first call and lives until the program ends, so the pointers
// DetailRuleFor gives out stay valid. The number in each entry must be a sub-match its pattern
// has; with true as the last value, the pattern needs sub-matches 1 and 3.
const std::vector<DetailGroupRule>& DetailGroups() {
    static const std::vector<DetailGroupRule> table = {
        {DetailGroup::G1a, {"速度牛"_gbk, "C值资源站"_gbk}, CoverRule::G1, kItemPattern, 1, false},
        {DetailGroup::G1b,
         {"花园影视"_gbk},
         CoverRule::G1,
         "checked=\"\" />(.*?)<a target=\"_blank\" href=\"(.*?)\">(.*?)</a></li>",
         3,
         true},
        {DetailGroup::G2,
         {"极速云"_gbk, "永久资源网"_gbk},
         CoverRule::Img,
         "name=\"copy_sel\" value=\"(.*?)\"",
         1,
         false},
        {DetailGroup::G3,
         {"影视资源帝国"_gbk, "八千客资源"_gbk, "OK资源网"_gbk, "酷播资源网"_gbk},
         CoverRule::Lazy,
         kItemPattern,
         1,
         false},
        {DetailGroup::G4,
         {"我爱资源网"_gbk, "酷云资源网"_gbk},
         CoverRule::RowImg,
         "checked/> <a>(.*?)<",
         1,
         false},
        {DetailGroup::G5,
         {"131资源网"_gbk, "156资源网"_gbk, "97资源网"_gbk, "最新资源网"_gbk, "百万资源网"_gbk},
         CoverRule::LazyLdg,
         kItemPattern,
         1,
         false},
    };
    return table;
}

// Names are compared exactly, and the first group listing the site wins.
const DetailGroupRule* DetailRuleFor(const Text& site) {
    for (const auto& rule : DetailGroups())
        if (std::find(rule.sites.begin(), rule.sites.end(), site) != rule.sites.end()) return &rule;
    return nullptr;
}

std::vector<SortMarker> SortMarkersFor(DetailGroup group, const PlatformMarkers& markers) {
    std::vector<SortMarker> result;
    for (const auto& row : kMarkerRows) {
        // For G1b the mask is 2, so the "share" row is skipped and the "=Q5" row is kept.
        if (!(row.groups & BitOf(group))) continue;
        // The setting's text is read through the member pointer at each call, so the result
        // follows the markers passed in.
        result.push_back({row.setting ? markers.*row.setting : Text(row.fixed), row.source});
    }
    return result;
}

std::optional<Text> CoverAddress(const DetailGroupRule& rule, const Text& site, const Text& page,
                                 const Text& suduniuRoot) {
    switch (rule.cover) {
        case CoverRule::Lazy:
            return LazyCut(page);
        case CoverRule::LazyLdg:
            return Without(LazyCut(page), {{"/LdgImg.php?url=", ""}});
        case CoverRule::Img:
            return ImgCut(page);
        case CoverRule::RowImg:
            return RowImgCut(page);
        case CoverRule::G1:
            // The whole page is searched for "/upload/vod", not just the cut address. Without it,
            // a lazy src of "/img.php?pic=a.jpg" gives "a.jpg".
            if (!extract::Contains(page, kUploadVod))
                return Without(LazyCut(page), {{"/img.php?pic=", ""}});
            // The cut is a path on the site itself here: "/upload/vod/1.jpg" is appended to
            // suduniuRoot as it stands, with no slash added. Other G1 sites have no root to put
            // before it and give nullopt.
            if (site == kSuduniu) return suduniuRoot + LazyCut(page);
            return std::nullopt;
    }
    return std::nullopt;
}

// Works from the site name and page alone, so a caller needs neither a rule nor the settings. A
// site in none of the lists gives nullopt.
std::optional<Text> CoverCopyText(const Text& site, const Text& page) {
    // The copy rules group the sites differently from the cover rules: every site with a
    // lazy cover that may carry a redirect prefix shares one rule.
    static const std::vector<Text> kStripped = {"速度牛"_gbk,    "C值资源站"_gbk,  "花园影视"_gbk,
                                                "97资源网"_gbk,  "最新资源网"_gbk, "百万资源网"_gbk,
                                                "131资源网"_gbk, "156资源网"_gbk};
    static const std::vector<Text> kImg = {"极速云"_gbk, "永久资源网"_gbk};
    static const std::vector<Text> kLazy = {"影视资源帝国"_gbk, "八千客资源"_gbk, "OK资源网"_gbk,
                                            "酷播资源网"_gbk};
    static const std::vector<Text> kRowImg = {"我爱资源网"_gbk, "酷云资源网"_gbk};
    const auto in = [&site](const std::vector<Text>& sites) {
        return std::find(sites.begin(), sites.end(), site) != sites.end();
    };
    if (in(kStripped)) {
        // Both redirect prefixes are removed whichever site it is, since this list joins sites of
        // the G1 and LazyLdg cover rules.
        if (!extract::Contains(page, kUploadVod))
            return Without(LazyCut(page), {{"/LdgImg.php?url=", ""}, {"/img.php?pic=", ""}});
        // The path is copied as the page has it, without the root that CoverAddress puts before
        // it.
        if (site == kSuduniu) return LazyCut(page);
        return std::nullopt;
    }
    if (in(kImg)) return ImgCut(page);
    if (in(kLazy)) return LazyCut(page);
    if (in(kRowImg)) return RowImgCut(page);
    return std::nullopt;
}

}  // namespace search
