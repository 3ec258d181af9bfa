#pragma once
// Reading one detail page: the cover address, what a cover click copies, and the page's
// episode items sorted into the twelve play sources. Pure: the page text comes in.
#include <optional>

#include "extract/text.h"
#include "search/play_source.h"

namespace search {

// Values the app takes from its settings.
struct DetailSettings {
    PlatformMarkers markers;
    Text suduniuRoot;  // root address of the site 速度牛, for its "/upload/vod" covers
};

struct DetailResult {
    bool knownSite = false;            // false: the site is in no group, nothing was loaded
    std::optional<Text> coverAddress;  // nullopt: no address, the LoadingPicture stays
    std::optional<Text> copyText;      // what a cover click copies; nullopt: nothing
    EpisodeTexts episodes;
};

// site: the row's 来源; page: the detail page as FetchPage returned it ("" on failure).
DetailResult ReadDetailPage(const Text& site, const Text& page, const DetailSettings& settings);

// Only the episode sorting, for a site known to be in a group; empty texts otherwise.
EpisodeTexts SortEpisodes(const Text& site, const Text& page, const PlatformMarkers& markers);

}  // namespace search
