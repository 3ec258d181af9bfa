#pragma once
// One row of the film or TV list: the five columns 序号, 名称, 评分, 链接 (hidden) and
// 图片 (hidden).
#include <vector>

#include "extract/text.h"

namespace rankings {

// Both lists always show this many rows, numbered from 1, empty cells past the entries.
inline constexpr int kListRows = 17;

struct RankingRow {
    Text number;
    Text title;
    Text rating;
    Text link;
    Text picture;

    bool operator==(const RankingRow&) const = default;
};

using RankingRows = std::vector<RankingRow>;

}  // namespace rankings
