#pragma once
// The verdict on one source of a check (`lizhou-cli check`): what its answer to one
// search says about whether it still works.
#include <string_view>

#include "search/site_record.h"
#include "web/fetch_outcome.h"

namespace search {

enum class Verdict {
    Unreachable,  // no answer: refused, reset, closed without an answer, name not found
    Timeout,      // the time limit ran out
    HttpError,    // status 400 or above, even when the page still held rows
    Refused,      // an API source answered with a numeric code other than 1
    Unreadable,   // an API source's answer is not the expected JSON or XML
    Ok,           // one row or more
    Empty,        // an answer without rows
};

// The first verdict that applies, in the order above.
Verdict Judge(long status, web::FetchFailure failure, bool refused, bool unreadable, int rows);
// The verdict on a source from the record the search leaves for it.
Verdict Judge(const SiteRecord& record);

// "unreachable", "timeout", "http-error", "refused", "unreadable", "ok", "empty".
std::string_view VerdictName(Verdict verdict);

}  // namespace search
