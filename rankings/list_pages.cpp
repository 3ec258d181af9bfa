#include "rankings/list_pages.h"

#include <string>

#include "extract/regex_matcher.h"
#include "extract/text_between.h"
#include "web/encoding.h"

namespace rankings {
namespace {

// One object of the service's list: rate, cover_x, title, url, playable, cover in this
// order. Groups: 1 rating, 3 title, 4 page address, 6 cover address.
constexpr const char* kDoubanEntry =
    "rate\":\"([\\s\\S]*?)\",\"cover_x\":([\\s\\S]*?),\"title\":\"([\\s\\S]*?)\",\"url\":\"(["
    "\\s\\S]*?)\",\"playable\":([\\s\\S]*?),\"cover\":\"([\\s\\S]*?)\"";

// One film of the now-showing page, line breaks and indents as the page writes them.
// Groups: 1 poster, 4 title, 5 relative link, 8 score markup.
constexpr const char* kMaoyanEntry =
    "<img data-src=\"(.*?)\" />\n      </div>\n      </a>([\\s\\S]*?)<div "
    "class=\"movie-ver\">(.*?)</div>\n    </div>\n    <div class=\"channel-detail "
    "movie-item-title\" title=\"(.*?)\">\n      <a href=\"(.*?)\" target=\"_blank\" "
    "data-act=\"movies-click\" data-val=\"(.*?)\">(.*?)</a>\n    </div>\n<div "
    "class=\"channel-detail channel-detail-orange\">(.*?)</div>";

// The JSON writes "/" as "\/".
Text WithoutBackslashes(const Text& text) {
    return extract::ReplaceMany(text, {{"\\", ""}}, {.matchCase = true});
}

// <i class="integer">8.</i><i class="fraction">5</i> -> 8.5
Text ScoreText(const Text& markup) {
    return extract::ReplaceMany(
        markup, {{"<i class=\"integer\">", ""}, {"</i><i class=\"fraction\">", ""}, {"</i>", ""}});
}

// Rows past the last film keep their number only, so the site goes before a link only.
Text LinkOnSite(const Text& site, const Text& relativeLink) {
    return relativeLink.empty() ? Text() : site + relativeLink;
}

}  // namespace

Text DoubanListAddress(const Text& service, std::string_view type, const Text& tag,
                       const Text& sort) {
    return service + "/j/search_subjects?type=" + std::string(type) + "&tag=" + tag +
           "&sort=" + sort + "&page_limit=20&page_start=0";
}

RankingRows ParseDoubanList(std::string_view utf8Answer) {
    extract::RegexMatcher matcher;
    matcher.Bound(kListRows);
    matcher.Create(kDoubanEntry, web::Utf8ToText(utf8Answer));
    RankingRows rows;
    for (int i = 1; i <= kListRows; ++i) {
        rows.push_back({std::to_string(i), matcher.SubMatch(i, 3), matcher.SubMatch(i, 1),
                        WithoutBackslashes(matcher.SubMatch(i, 4)),
                        WithoutBackslashes(matcher.SubMatch(i, 6))});
    }
    return rows;
}

Text MaoyanListAddress(const Text& site) { return site + "/films?showType=1"; }

RankingRows ParseMaoyanList(std::string_view pageBytes, const Text& site) {
    const Text list = extract::TextBetween(Text(pageBytes), "movies-list", "movies-pager");
    extract::RegexMatcher matcher;
    matcher.Bound(kListRows);
    matcher.Create(kMaoyanEntry, web::Utf8ToText(list));
    RankingRows rows;
    for (int i = 1; i <= kListRows; ++i) {
        rows.push_back({std::to_string(i), matcher.SubMatch(i, 4),
                        ScoreText(matcher.SubMatch(i, 8)), LinkOnSite(site, matcher.SubMatch(i, 5)),
                        matcher.SubMatch(i, 1)});
    }
    return rows;
}

}  // namespace rankings
