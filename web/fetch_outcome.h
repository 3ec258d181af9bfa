#pragma once
// What came back from a fetch, beside the texts the fetch routines give: the numeric HTTP
// status and, when no full answer came, why. Callers switch on these instead of parsing a
// status line.
#include <string_view>

namespace web {

enum class Method { Get, Post, Head, Put };

enum class FetchFailure {
    None,        // an answer came (any status)
    BadAddress,  // the address could not be used
    Resolve,     // the host name was not found
    Connect,     // refused, unreachable or TLS failed: no connection
    Timeout,     // the time limit ran out
    NoAnswer,    // the request went out, no answer came (reset, closed, redirect loop)
    Receive,     // the answer broke off in its body
    TooLarge,    // the answer passed the size limit
    Stopped,     // the caller stopped the transfer
};

struct FetchOutcome {
    long status = 0;  // HTTP status of the final answer; 0 when none came
    FetchFailure failure = FetchFailure::None;
    bool incomplete = false;  // an answer came but its body is short

    bool Answered() const { return status > 0; }
    bool Success() const { return status >= 200 && status < 300 && !incomplete; }
};

// A short English name for logs and the command line ("none", "timeout", ...).
std::string_view FailureName(FetchFailure failure);

}  // namespace web
