#pragma once
// When two collection-API hits are the same title: their names match once blanks are
// removed (at both ends and inside), full-width forms are folded to half-width,
// traditional characters to simplified and letters to one case; a season written at the
// end ("第二季", "第2季", "Season 2", "S2", a bare "2") is read as a number and must be the
// same too (none is season 1). A year or a kind (film or series) keeps two hits apart only
// when both give one and they differ. Pure; GBK texts in, the key in UTF-8.
#include <string>

#include "extract/text.h"

namespace search {

enum class TitleKind { Unknown, Film, Series };

struct TitleKey {
    std::string name;  // folded name without the season, UTF-8
    int season = 1;    // 1 when the title names none
    Text year;         // vod_year; "" when not given
    TitleKind kind = TitleKind::Unknown;

    // name and season: the part two hits must share exactly.
    std::string Bucket() const { return name + '#' + std::to_string(season); }
};

// The folded name alone (blanks removed, half-width, simplified, case folded), UTF-8.
std::string FoldTitle(const Text& title);

// The kind a category names: "电影" or a name ending in "片" is a film; "剧", "动漫",
// "综艺" or "番" a series; anything else unknown.
TitleKind KindOfCategory(const Text& category);

TitleKey KeyOf(const Text& title, const Text& year, const Text& category);
// The same in two steps, for one who keeps the costly first step of each title: the folded
// name and season alone (year and kind unknown), then the hit's year and the kind its
// category names put in.
TitleKey NameKeyOf(const Text& title);
TitleKey WithYearAndKind(TitleKey named, const Text& year, TitleKind kind);

// The same title: one bucket, and neither year nor kind tells them apart.
bool SameTitle(const TitleKey& a, const TitleKey& b);
// Neither year nor kind tells them apart (for two keys known to share a bucket).
bool YearAndKindAgree(const TitleKey& a, const TitleKey& b);

}  // namespace search
