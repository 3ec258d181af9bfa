#pragma once
// The three list fetches of a ranking button: the film list from Douban or Maoyan, the TV
// list from Douban. Each returns its seventeen rows and what the fetch met.
#include <stop_token>

#include "base/settings.h"
#include "rankings/ranking_buttons.h"
#include "rankings/ranking_row.h"
#include "web/fetch_outcome.h"

namespace rankings {

struct ListFetch {
    RankingRows rows;  // always kListRows
    Text address;
    web::FetchOutcome outcome;
};

ListFetch FetchFilmList(const base::Settings& settings, const RankingQuery& query,
                        FilmSource source, std::stop_token stop = {});
ListFetch FetchTvList(const base::Settings& settings, const RankingQuery& query,
                      std::stop_token stop = {});

}  // namespace rankings
