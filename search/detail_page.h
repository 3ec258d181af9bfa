#pragma once
// Reading one detail page: the cover address, what a cover click copies, and the page's
// episode items sorted into the twelve play sources. Pure: the page text comes in. A row
// of a collection-API source has a detail answer (JSON or XML) in place of the page.
#include <optional>
#include <vector>

#include "extract/text.h"
#include "search/detail_problem.h"
#include "search/play_lines.h"
#include "search/play_source.h"
#include "search/row_origin.h"

namespace search {

// Values the app takes from its settings.
struct DetailSettings {
    PlatformMarkers markers;
    Text suduniuRoot;  // root address of the site 速度牛, for its "/upload/vod" covers
};

// Selecting a row loads something: a collection-API source's row, or a site's in a group.
bool HasDetailRules(const Text& site, RowOrigin origin);

struct DetailResult {
    bool knownSite = false;                // false: the site is in no group, nothing was loaded
    std::optional<Text> coverAddress;      // nullopt: no address, the LoadingPicture stays
    std::optional<Text> copyText;          // what a cover click copies; nullopt: nothing
    EpisodeTexts episodes;                 // a site's episodes sorted into the twelve play sources
    std::vector<PlayLine> lines;           // an API row's play lines, whole and in order
    std::optional<DetailProblem> problem;  // an API row whose detail could not be read
};

// site: the row's 来源; page: the detail page as FetchPage returned it ("" on failure), or
// for an API source's row its answer's bytes as sent.
DetailResult ReadDetailPage(const Text& site, const Text& page, const DetailSettings& settings,
                            RowOrigin origin = RowOrigin::Site);

// Only the episode sorting, for a site known to be in a group; empty texts otherwise.
EpisodeTexts SortEpisodes(const Text& site, const Text& page, const PlatformMarkers& markers);

}  // namespace search
