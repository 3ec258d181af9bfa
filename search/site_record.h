#pragma once
// What one site (or category page) answered a worker: kept for every site of a search, so
// a dead site and a site without hits can be told apart.
#include <string_view>

#include "extract/text.h"
#include "search/row_origin.h"
#include "web/fetch_outcome.h"
#include "web/fetch_page.h"

namespace search {

struct SiteRecord {
    Text site;        // the site's name
    long status = 0;  // HTTP status of the answer; 0 when none came
    web::FetchFailure failure = web::FetchFailure::None;
    bool incomplete = false;  // an answer came but its body is short
    int rows = 0;             // rows cut from the page
    long long ms = 0;         // from the request to the answer
    bool unreadable = false;  // a collection-API source's answer was not the expected JSON or XML
    bool refused = false;     // a collection-API source answered with a code other than 1
    Text message{};           // what a refusing source said ("msg"), "" otherwise
    Text unreadableWhy{};     // why an unreadable answer is so, for a person; "" otherwise
    int order = 0;            // the source's place in search order, from 0
    RowOrigin origin = RowOrigin::Site;  // a site (or category page) or a collection-API source
};

// The failure kind the records show: the fetch's failure when there is one, else
// "refused" or "unreadable" for an API answer that is so, else "none".
std::string_view FailureKind(const SiteRecord& record);

// A fetched page and its record so far (rows are counted when the page is cut).
template <typename Page>
struct Recorded {
    Page page;
    SiteRecord record;
};
// A site's page as the matcher searches it.
using SitePage = Recorded<extract::SubjectPtr>;
// A collection-API source's answer: its bytes as sent.
using ApiPage = Recorded<Bytes>;

// Runs the request and notes what came back and how long it took.
SitePage FetchRecorded(web::PageRequest& request, const Text& siteName);
ApiPage FetchRecordedAnswer(web::PageRequest& request, const Text& sourceName);

}  // namespace search

namespace search {

// One line for a person: "极速云：HTTP 200，3 行，412 毫秒" (an API answer that is not the
// expected JSON or XML says so after the status), or with the failure's name in
// place of the status when no answer came ("极速云：无应答（timeout），0 行，30000 毫秒").
Text DescribeRecord(const SiteRecord& record);

}  // namespace search
