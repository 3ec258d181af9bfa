#pragma once
// The two list sources cut into rows: the Douban list service's JSON (both lists) and the
// Maoyan now-showing page (the film list of 热映). Pure: the fetches are in list_fetch.h.
#include <string_view>

#include "extract/text.h"
#include "rankings/ranking_row.h"

namespace rankings {

// type "movie" or "tv"; tag and sort as RankingQuery holds them.
Text DoubanListAddress(const Text& service, std::string_view type, const Text& tag,
                       const Text& sort);
// The answer as received (UTF-8): always kListRows rows.
RankingRows ParseDoubanList(std::string_view utf8Answer);

Text MaoyanListAddress(const Text& site);
// The page as received (UTF-8 bytes); links are made absolute with site.
RankingRows ParseMaoyanList(std::string_view pageBytes, const Text& site);

}  // namespace rankings
