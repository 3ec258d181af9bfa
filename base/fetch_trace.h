#pragma once
// The trace a failed fetch leaves on stderr, one line: "fetch failed<TAB>address<TAB>why".
// The sections show nothing to the user on a failure; this line is all that remains.
#include <iostream>
#include <string>

#include "extract/text.h"
#include "web/encoding.h"
#include "web/fetch_outcome.h"

namespace base {

// "" when the fetch succeeded.
inline std::string FetchTrace(const Text& address, const web::FetchOutcome& outcome) {
    if (outcome.Success()) return {};
    std::string why = outcome.Answered() ? "status " + std::to_string(outcome.status)
                                         : std::string(web::FailureName(outcome.failure));
    if (outcome.incomplete) why += " incomplete";
    return "fetch failed\t" + address + "\t" + why;
}

// Writes the trace line, in UTF-8, on stderr when the fetch failed.
inline void PrintFetchTrace(const Text& address, const web::FetchOutcome& outcome) {
    if (const std::string trace = FetchTrace(address, outcome); !trace.empty())
        std::cerr << web::TextToUtf8(trace) << std::endl;
}

}  // namespace base
