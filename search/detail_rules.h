#pragma once
// How a resource site's detail page is read: the site groups with their cover rule and
// episode pattern, the markers that sort episode items into play sources, and the cover
// address rules. All pure; texts are GBK.
#include <optional>
#include <vector>

#include "extract/text.h"
#include "search/play_source.h"

namespace search {

enum class DetailGroup { G1a, G1b, G2, G3, G4, G5 };

enum class CoverRule {
    G1,       // lazy without "/img.php?pic=", or 速度牛's root + lazy on "/upload/vod" pages
    Img,      // <img src="...">
    Lazy,     // <img class="lazy" src="...">
    RowImg,   // the <img src="..."> right after ";\">\r\n\t"
    LazyLdg,  // lazy without "/LdgImg.php?url="
};

struct DetailGroupRule {
    DetailGroup group;
    std::vector<Text> sites;  // values of the 来源 column
    CoverRule cover;
    Text episodePattern;
    int testedSubMatch;      // the sub-match searched for markers
    bool lineIsLinkAndText;  // G1b: the line is sub-match 1 followed by sub-match 3
};

const std::vector<DetailGroupRule>& DetailGroups();
// The rule for a site name; nullptr for a site in no group (nothing is loaded then).
const DetailGroupRule* DetailRuleFor(const Text& site);

// The markers a group tests, in marker order; one item may land in several lists and
// twice in the same one.
struct SortMarker {
    Text marker;
    PlaySource source;
};
std::vector<SortMarker> SortMarkersFor(DetailGroup group, const PlatformMarkers& markers);

// What the cover box loads: nullopt when the rule gives no address (the LoadingPicture
// stays), "" when the cut is empty (the box ends up empty).
std::optional<Text> CoverAddress(const DetailGroupRule& rule, const Text& site, const Text& page,
                                 const Text& suduniuRoot);

// What a click on the cover copies: nullopt leaves the clipboard alone.
std::optional<Text> CoverCopyText(const Text& site, const Text& page);

}  // namespace search
