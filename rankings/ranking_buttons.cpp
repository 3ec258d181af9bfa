/*
 * Keeps the fixed button table and copies a button's values into the query that the list fetches
 * read.
 */
#include "rankings/ranking_buttons.h"

#include "extract/gbk_literal.h"

namespace rankings {
namespace {

constexpr const char* kHot = "%E7%83%AD%E9%97%A8";  // 热门

constexpr RankingButton kButtons[] = {
    {"热映"_gbk, "超级按钮_热映"_gbk, 20, std::nullopt, kHot, "recommend", FilmSource::Maoyan},
    {"评价"_gbk, "超级按钮_评价"_gbk, 67, kHot, kHot, "rank", FilmSource::Douban},
    {"时间"_gbk, "超级按钮_时间"_gbk, 114, kHot, kHot, "time", FilmSource::Douban},
    {"欧美"_gbk, "超级按钮_欧美"_gbk, 161, "%E6%AC%A7%E7%BE%8E", "%E7%BE%8E%E5%89%A7", "recommend",
     FilmSource::Douban},
    {"韩国"_gbk, "超级按钮_韩国"_gbk, 208, "%E9%9F%A9%E5%9B%BD", "%E9%9F%A9%E5%89%A7", "recommend",
     FilmSource::Douban},
    {"日本"_gbk, "超级按钮_日本"_gbk, 256, "%E6%97%A5%E6%9C%AC", "%E6%97%A5%E5%89%A7", "recommend",
     FilmSource::Douban},
};

}  // namespace

std::span<const RankingButton> RankingButtons() { return kButtons; }

// The pointer leads into the static table, so it stays valid and must not be freed.
const RankingButton* FindRankingButton(const Text& caption) {
    for (const RankingButton& button : kButtons)
        if (caption == button.caption) return &button;
    return nullptr;
}

void Apply(const RankingButton& button, RankingQuery& query) {
    // After 欧美, a click on 热映 leaves the 欧美 film tag in place and changes only the TV tag and sort
    // key; its film list comes from Maoyan, which reads no tag.
    if (button.filmTag) query.filmTag = *button.filmTag;
    query.tvTag = button.tvTag;
    query.sort = button.sort;
}

}  // namespace rankings
