#pragma once
// The step of the search for one collection-API source, beside the sites' step
// (site_step.h): ask the source for its pages of hits and keep what it answered.
#include <optional>
#include <stop_token>
#include <vector>

#include "search/api_sources.h"
#include "search/site_record.h"
#include "search/worker_sink.h"

namespace search {

// How each source is asked ([search] SiteTimeout, ApiPages).
struct ApiAsking {
    std::optional<int> timeoutSeconds;  // unset: the fetch's own limit
    int maxPages = 3;                   // pages asked at most when the answer says there are more
};

// What one source answered: its rows of every page read, in order, and its record (the
// first page's answer, with the rows of all pages and the time of all of them).
struct ApiAnswer {
    std::vector<ResultRow> rows;
    SiteRecord record;
};

// GET ADDRESS?ac=videolist&wd=WORD with the fetch the search uses (the answer's bytes as
// sent: JSON in UTF-8 or XML in the encoding it declares, which no charset tag of the HTTP
// answer may re-decode); while the first answer is readable and says there are more pages,
// ADDRESS?ac=videolist&wd=WORD&pg=N follows for N = 2 .. min(pagecount, maxPages). A later page that fails or cannot be read ends the
// reading; the rows read so far stay.
ApiAnswer AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop, const ApiAsking& asking);

}  // namespace search
