#pragma once
// The six ranking buttons and what each sets: the Douban tags of both lists (already
// percent-encoded UTF-8), the sort key and where the film list comes from.
#include <optional>
#include <span>

#include "extract/text.h"

namespace rankings {

enum class FilmSource { Maoyan, Douban };

struct RankingButton {
    const char* caption;                 // "热映"
    const char* control;                 // object name, "超级按钮_热映"
    int y;                               // top in the section
    std::optional<const char*> filmTag;  // none: the film tag stays as it was
    const char* tvTag;
    const char* sort;  // "recommend", "rank" or "time"
    FilmSource filmSource;
};

// The values the list fetches read when they build their request.
struct RankingQuery {
    Text filmTag;
    Text tvTag;
    Text sort;
};

// Top to bottom.
std::span<const RankingButton> RankingButtons();
// By caption; nullptr when there is none.
const RankingButton* FindRankingButton(const Text& caption);
// The button's tags and sort key, as its click sets them.
void Apply(const RankingButton& button, RankingQuery& query);

}  // namespace rankings
