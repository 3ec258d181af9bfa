/*
 * Asks one source for its hits, page after page, and joins the rows into one answer. AskPage
 * fetches, ReadApiListing reads the body and Usable decides whether the reading goes on. The first
 * page alone sets the record's refusal and unreadable fields; later pages add rows and time.
 */
#include "search/api_step.h"

#include <algorithm>
#include <string>

#include "search/api_listing.h"

namespace search {

namespace {

ApiPage AskPage(const Text& url, const Text& sourceName, std::stop_token stop, const ApiAsking& asking) {
    web::PageRequest request;
    request.url = url;
    request.timeoutSeconds = asking.timeoutSeconds;
    request.stop = stop;
    return FetchRecordedAnswer(request, sourceName);
}

bool Usable(const SiteRecord& record, const ApiListing& listing) {
    return record.status > 0 && record.status < 400 && !record.incomplete && listing.readable && !listing.refused;
}

}  // namespace

ApiAnswer AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop, const ApiAsking& usual) {
    ApiAsking asking = usual;
    // A source's own quick limit replaces the usual one in this copy, for every page asked here.
    if (source.quickTimeoutSeconds) asking.timeoutSeconds = source.quickTimeoutSeconds;
    const Text first = ApiSearchAddress(source, word);
    ApiPage fetched = AskPage(first, source.name, stop, asking);
    ApiListing listing = ReadApiListing(source, fetched.page);
    ApiAnswer answer{std::move(listing.rows), std::move(fetched.record)};
    answer.record.unreadable = !listing.readable;
    answer.record.unreadableWhy = listing.unreadableWhy;
    answer.record.refused = listing.refused;
    answer.record.message = listing.message;
    // With a page count of 5 and maxPages 3, pages 2 and 3 follow; with a count of 1 the loop
    // never runs.
    const int pages = std::min(listing.pageCount, asking.maxPages);
    for (int page = 2; page <= pages && Usable(answer.record, listing) && !stop.stop_requested(); ++page) {
        ApiPage next = AskPage(first + "&pg=" + std::to_string(page), source.name, stop, asking);
        const ApiListing more = ReadApiListing(source, next.page);
        // Added before the check, so the time spent on a page that then fails still counts.
        answer.record.ms += next.record.ms;
        if (!Usable(next.record, more)) break;
        answer.rows.insert(answer.rows.end(), more.rows.begin(), more.rows.end());
    }
    answer.record.rows = static_cast<int>(answer.rows.size());
    return answer;
}

}  // namespace search
