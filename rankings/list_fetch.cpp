/*
 * Builds the address, fetches it under the caller's stop token and hands the answer to the parser
 * of its source. The outcome is passed on without being judged: whatever came back is parsed, so
 * an answer without entries still gives seventeen numbered rows with empty cells, and the caller
 * has to look at the outcome or its token.
 */
#include "rankings/list_fetch.h"

#include "rankings/list_pages.h"
#include "web/fetch_bytes.h"
#include "web/fetch_page.h"

namespace rankings {
namespace {

ListFetch FetchDouban(const base::Settings& settings, const char* type, const Text& tag,
                      const Text& sort, std::stop_token stop) {
    ListFetch fetch;
    fetch.address = DoubanListAddress(settings.doubanListService, type, tag, sort);
    web::PageRequest request;
    request.url = fetch.address;
    request.stop = stop;
    // JSON in UTF-8 without a charset tag: the page comes back as received.
    const Text answer = web::FetchPage(request);
    fetch.outcome = request.outcome;
    fetch.rows = ParseDoubanList(answer);
    return fetch;
}

ListFetch FetchMaoyan(const base::Settings& settings, std::stop_token stop) {
    ListFetch fetch;
    fetch.address = MaoyanListAddress(settings.maoyanSite);
    web::BytesRequest request;
    request.url = fetch.address;
    request.stop = stop;
    // Raw bytes here, because ParseMaoyanList cuts the list out between its markers first and
    // converts only that part from UTF-8.
    const Bytes page = web::FetchBytes(request);
    fetch.outcome = request.outcome;
    fetch.rows = ParseMaoyanList(page, settings.maoyanSite);
    return fetch;
}

}  // namespace

ListFetch FetchFilmList(const base::Settings& settings, const RankingQuery& query,
                        FilmSource source, std::stop_token stop) {
    // The query goes unused for Maoyan, whose address takes neither tag nor sort key.
    if (source == FilmSource::Maoyan) return FetchMaoyan(settings, stop);
    return FetchDouban(settings, "movie", query.filmTag, query.sort, stop);
}

ListFetch FetchTvList(const base::Settings& settings, const RankingQuery& query,
                      std::stop_token stop) {
    return FetchDouban(settings, "tv", query.tvTag, query.sort, stop);
}

}  // namespace rankings
