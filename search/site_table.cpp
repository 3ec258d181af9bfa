/*
 * Turns a row of the constant site table into the request for that site and into result rows cut
 * from its answer. A SiteSource pairs the table row with the site's root, and addresses and links
 * are built from that pair. A page goes through MatchRows first, which leaves its matches in the
 * caller's matcher, and then through RowAt for match numbers 1 up to the count. Site numbers start
 * at 1 and follow the table's order, so number minus 1 is the index into the table and the roots.
 */
#include "search/site_table.h"

#include <array>

#include "extract/gbk_literal.h"
#include "extract/text_between.h"
#include "web/encoding.h"

namespace search {
namespace {

// Result rows of the common vod-search pages: 1 link, 2 title, 3 category, 4 update time.
constexpr char kPatternA[] =
    "<a href=\"(.*?)\" target=\"_blank\">(.*?)</a></span> <span class=\"xing_vb5\">(.*?)</span> "
    "<span class=\"xing_vb6\">(.*?)</span>";
// Table rows: 1 link, 2 title, 3 red note, 4 category link, 5 category, 8 update time.
constexpr char kPatternB[] =
    "  <td class=\"l\"><a href=\"(.*?)\" target=\"_blank\">(.*?)<font "
    "color=\"red\">(.*?)</font>\r\n"
    "  <td><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "  <td><p><font color=\"Black\">(.*?)</font></p></td>\r\n"
    "  <td><span class=\"bts_1\"><font color=\"#000000\">(.*?)</font></span></td>\r\n"
    "  <td><font color=\"#2932E1\">(.*?)</font></td>\r\n"
    "</tr>";
// The ASP search pages: 1 link, 2 title, 4 category, 5 update time.
constexpr char kPatternC[] =
    "<tr><td colspan=\"5\" bgcolor=\"#999999\"></td></tr>\r\n"
    "<tr class=\"row\" onmouseover=\"this.className='row1'\" "
    "onmouseout=\"this.className='row'\">\r\n"
    "<td height=\"20\" align=\"left\"><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\"><font color=\"#000\">(.*?)</font></td>\r\n"
    "</tr>\r";
// The same cells and group numbers as pattern C, but without the row markup around them, so the
// sites using either take category from group 4 and update time from group 5.
constexpr char kPatternD[] =
    "<td height=\"20\" align=\"left\"><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\"><font color=\"#000\">(.*?)</font></td>\r";

// Paths are appended to the root as they stand, so the leading slash here is the one that
// separates them.
constexpr char kVodSearch[] = "/index.php?m=vod-search";
constexpr char kAspSearch[] = "/search.asp";

using enum SiteBody;
using enum WordEncoding;
using enum LinkBase;

// Search order. Site 3's and 12's status texts differ from their names on purpose.
const std::array<ResourceSite, kSiteCount> kSites = {{
    {1, "花园影视"_gbk, "花园影视资源正在加载中..."_gbk, kVodSearch, WdSubmit, Utf8, kPatternA,
     RootSlash, 3, 4, false},
    {2, "极速云"_gbk, "极速云资源正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternB, Root, 5, 8,
     false},
    {3, "永久资源网"_gbk, "永久资源正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternB, Root, 5, 8,
     false},
    {4, "酷播资源网"_gbk, "酷播资源网正在加载中..."_gbk, "//index.php?m=vod-search", WdSubmit, Utf8,
     kPatternA, RootSlash, 3, 4, false},
    {5, "速度牛"_gbk, "速度牛资源正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3, 4,
     false},
    {6, "OK资源网"_gbk, "OK资源网正在加载中..."_gbk, kVodSearch, WdSubmit, Utf8, kPatternA, Root, 3,
     4, false},
    {7, "我爱资源网"_gbk, "我爱资源网正在加载中..."_gbk, kAspSearch, SearchWord, Gbk, kPatternC,
     Root, 4, 5, false},
    {8, "影视资源帝国"_gbk, "影视资源帝国正在加载中..."_gbk, kVodSearch, WdSubmit, Utf8, kPatternA,
     Root, 3, 4, true},
    {9, "最新资源网"_gbk, "最新资源网正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3,
     4, false},
    {10, "百万资源网"_gbk, "百万资源网正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3,
     4, false},
    {11, "156资源网"_gbk, "156资源网正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3, 4,
     false},
    {12, "97资源网"_gbk, "九七资源网正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3, 4,
     false},
    {13, "131资源网"_gbk, "131资源网正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3, 4,
     false},
    {14, "八千客资源"_gbk, "八千客资源正在加载中..."_gbk, kVodSearch, WdSubmit, Utf8, kPatternA,
     Root, 3, 4, false},
    {15, "酷云资源网"_gbk, "酷云资源网正在加载中..."_gbk, kAspSearch, SearchWord, Gbk, kPatternD,
     Root, 4, 5, false},
    {16, "C值资源站"_gbk, "C值资源站正在加载中..."_gbk, kVodSearch, Wd, Utf8, kPatternA, Root, 3, 4,
     false},
}};

// Category pages in listing order (sites 2, 4, 6 and 8).
const std::array<CategoryPage, kCategoryPageCount> kCategoryPages = {{
    {2, "/?m=vod-type-id-16.html", "极速云资源正在加载中..."_gbk},
    {4, "/?m=vod-type-id-16.html", "酷播资源网正在加载中..."_gbk},
    {6, "/?m=vod-type-id-22.html", "OK资源网正在加载中..."_gbk},
    {6, "/?m=vod-type-id-21.html", "OK资源网正在加载中..."_gbk},
    {8, "/?m=vod-type-id-21.html", "影视资源帝国正在加载中..."_gbk},
    {8, "/?m=vod-type-id-20.html", "影视资源帝国正在加载中..."_gbk},
}};

// What goes before and after the encoded word in a request body. Only the word is encoded; prefix
// and suffix are sent as written.
struct BodyForm {
    SiteBody body;
    const char* prefix;
    const char* suffix;
};

// For an encoded word "abc", WdSubmit gives "wd=abc&submit=search", Wd gives "wd=abc" and
// SearchWord gives "searchword=abc".
constexpr BodyForm kBodyForms[] = {
    {WdSubmit, "wd=", "&submit=search"},
    {Wd, "wd=", ""},
    {SearchWord, "searchword=", ""},
};

// Site 1 reads roots[0] and site 16 reads roots[15]; the number must be in that range, as the
// index is not checked.
const Text& RootOf(const ResourceSite& site, const base::SiteRoots& roots) {
    return roots[static_cast<std::size_t>(site.number - 1)];
}

}  // namespace

std::span<const ResourceSite, kSiteCount> Sites() { return kSites; }

// The full name has to match, and nullptr means no site has it. The pointer leads into the
// constant table, so the caller may keep it but must not delete it.
const ResourceSite* SiteByName(const Text& name) {
    for (const auto& site : kSites)
        if (name == site.name) return &site;
    return nullptr;
}

Text SearchBody(const ResourceSite& site, const Text& word) {
    // The last argument follows the site's encoding: true for the Utf8 sites, false for the Gbk
    // ones (7 and 15), so the same word can be sent as different bytes.
    const auto encoded = web::UrlEncode(word, false, site.encoding == Utf8);
    for (const auto& form : kBodyForms)
        if (form.body == site.body) return form.prefix + encoded + form.suffix;
    // Reached when no form is listed for the site's body kind: the encoded word is then the whole
    // body.
    return encoded;
}

// Sites with an empty root are included too, so the result keeps table order and has one entry per
// site; a caller that wants to leave out sites that are off has to test the root itself.
std::vector<SiteSource> SearchSources(const base::SiteRoots& roots) {
    std::vector<SiteSource> sources;
    for (const auto& site : kSites) sources.push_back(SourceOf(site, roots));
    return sources;
}

// The result points at site rather than copying it, so site must outlive it; rows of the constant
// table do.
SiteSource SourceOf(const ResourceSite& site, const base::SiteRoots& roots) {
    return {&site, RootOf(site, roots)};
}

Text SearchAddress(const ResourceSite& site, const base::SiteRoots& roots) {
    return SearchAddress(SourceOf(site, roots));
}

Text SearchAddress(const SiteSource& source) { return source.root + source.site->searchPath; }

// Site links are put after this text. With root "R", a RootSlash site turns link "a.html" into
// "R/a.html", while a Root site turns "/a.html" into "R/a.html".
Text LinkBaseOf(const SiteSource& source) {
    return source.site->linkBase == RootSlash ? source.root + "/" : source.root;
}

// A failed Create counts as 0 rows, so a caller cannot tell it from a page without hits. On
// success the matches stay in matcher for RowAt.
int MatchRows(extract::RegexMatcher& matcher, const ResourceSite& site, extract::SubjectPtr page) {
    if (!matcher.Create(site.rowPattern, page)) return 0;
    return matcher.Count();
}

// Needs a matcher already filled by MatchRows for the same site, since the group numbers come from
// the site's row, and an i from 1 to the count it returned.
ResultRow RowAt(const extract::RegexMatcher& matcher, const SiteSource& source, int i) {
    const ResourceSite& site = *source.site;
    ResultRow row;
    row.title = matcher.SubMatch(i, 2);
    // Set for site 8 alone in the table; the entity is removed outright, so "A&nbsp;B" becomes
    // "AB", with no space left in its place.
    if (site.removeNbsp) {
        extract::ReplaceOptions exactCase;
        exactCase.matchCase = true;
        row.title = extract::ReplaceMany(row.title, {{"&nbsp;", ""}}, exactCase);
    }
    row.site = site.name;
    row.address = LinkBaseOf(source) + matcher.SubMatch(i, 1);
    // Title and link are groups 2 and 1 in all four patterns, but category and update time move: 3
    // and 4 in pattern A, 5 and 8 in B, 4 and 5 in C and D. A changed pattern needs these numbers
    // in the table changed with it.
    row.category = matcher.SubMatch(i, site.categoryGroup);
    row.updated = matcher.SubMatch(i, site.updateGroup);
    return row;
}

// The same cutting as for a fetched page, for a page already held as GBK text: no request is made
// and nothing is reported. A page without matches gives an empty vector.
std::vector<ResultRow> RowsOfPage(const ResourceSite& site, const base::SiteRoots& roots,
                                  const Text& page) {
    extract::RegexMatcher matcher;
    const int count = MatchRows(matcher, site, extract::Subject::FromGbk(page));
    std::vector<ResultRow> rows;
    rows.reserve(static_cast<std::size_t>(count));
    // Match numbers start at 1, so the last one is count itself.
    for (int i = 1; i <= count; ++i) rows.push_back(RowAt(matcher, SourceOf(site, roots), i));
    return rows;
}

std::span<const CategoryPage, kCategoryPageCount> CategoryPages() { return kCategoryPages; }

// An empty root is not caught here and would leave the bare path, so a site that is off has to be
// skipped before this call. A page of site 6 takes roots[5].
Text CategoryPageAddress(const CategoryPage& page, const base::SiteRoots& roots) {
    return roots[static_cast<std::size_t>(page.site - 1)] + page.path;
}

}  // namespace search
