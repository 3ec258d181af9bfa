/*
 * Turns a detail page's text into a DetailResult. An API row goes whole to ReadApiDetail; for a
 * site's row the rule found by name drives the cover, the copied text and the episode sorting.
 * SortEpisodes runs the sorting step alone.
 */
#include "search/detail_page.h"

#include "extract/regex_matcher.h"
#include "search/api_details.h"
#include "search/detail_rules.h"

namespace search {

namespace {

// With the G1b rule, an item reading 01$, then a link whose text is a.m3u8, is tested on sub-match
// 3 and stored in the M3u8 list as "01$a.m3u8" plus a line break.
EpisodeTexts SortWith(const DetailGroupRule& rule, const Text& page,
                      const PlatformMarkers& markers) {
    EpisodeTexts texts;
    const auto sortMarkers = SortMarkersFor(rule.group, markers);
    extract::RegexMatcher matcher;
    matcher.Create(rule.episodePattern, page);
    // Matches count from 1, so the loop includes Count().
    for (int i = 1; i <= matcher.Count(); ++i) {
        const Text tested = matcher.SubMatch(i, rule.testedSubMatch);
        const Text line = rule.lineIsLinkAndText ? matcher.SubMatch(i, 1) + matcher.SubMatch(i, 3)
                                                 : matcher.SubMatch(i, 1);
        // There is no break after a hit: an item is appended once for each marker it contains.
        for (const auto& [marker, source] : sortMarkers)
            if (extract::Contains(tested, marker)) EpisodesOf(texts, source) += line + "\r\n";
    }
    return texts;
}

}  // namespace

EpisodeTexts SortEpisodes(const Text& site, const Text& page, const PlatformMarkers& markers) {
    const DetailGroupRule* rule = DetailRuleFor(site);
    return rule ? SortWith(*rule, page, markers) : EpisodeTexts{};
}

bool HasDetailRules(const Text& site, RowOrigin origin) {
    return origin == RowOrigin::ApiSource || DetailRuleFor(site);
}

DetailResult ReadDetailPage(const Text& site, const Text& page, const DetailSettings& settings,
                            RowOrigin origin) {
    if (origin == RowOrigin::ApiSource) return ReadApiDetail(page);
    DetailResult result;
    const DetailGroupRule* rule = DetailRuleFor(site);
    // knownSite is still false here, which tells DetailModel to keep its previous page.
    if (!rule) return result;
    result.knownSite = true;
    result.coverAddress = CoverAddress(*rule, site, page, settings.suduniuRoot);
    result.copyText = CoverCopyText(site, page);
    result.episodes = SortWith(*rule, page, settings.markers);
    return result;
}

}  // namespace search
