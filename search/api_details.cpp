#include "search/api_details.h"

#include "search/api_answer.h"
#include "search/detail_rules.h"

namespace search {

namespace {

// The markers of the page groups that sort by domain names, file types and "share" alone
// (no site's own cloud word, no "=Q5" code).
constexpr DetailGroup kMarkerGroup = DetailGroup::G1a;

}  // namespace

DetailResult ReadApiDetail(std::string_view answer, const PlatformMarkers& markers) {
    DetailResult result;
    result.knownSite = true;
    result.coverAddress = Text();
    result.copyText = Text();
    const auto list = api::ListOf(answer);
    if (!list || list->empty()) return result;
    const auto& item = list->front();
    const Text cover = api::Field(item, "vod_pic").value_or("");
    result.coverAddress = cover;
    result.copyText = cover;

    // vod_play_from only names the lists: the items themselves say where they play, so a
    // list without a name, or a name without a list, changes nothing.
    const auto sortMarkers = SortMarkersFor(kMarkerGroup, markers);
    for (const auto& playList : extract::Split(api::Field(item, "vod_play_url").value_or(""), "$$$"))
        for (const auto& episode : extract::Split(playList, "#"))
            for (const auto& [marker, source] : sortMarkers)
                if (extract::Contains(episode, marker)) EpisodesOf(result.episodes, source) += episode + "\r\n";
    return result;
}

}  // namespace search
