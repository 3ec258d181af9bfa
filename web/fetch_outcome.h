#pragma once
// What came back from a fetch, beside the texts the fetch routines give: the numeric HTTP
// status and, when no full answer came, why. Callers switch on these instead of parsing a
// status line.
#include <cstddef>
#include <string_view>

namespace web {

enum class Method { Get, Post, Head, Put };

// The command line's and the old callers' numbers: 0 GET, 1 POST, 2 HEAD, 3 PUT; any
// other number is a GET.
Method MethodFromNumber(int number);
std::string_view MethodName(Method method);

// Every body (page, picture, configuration document) is cut off past this size: no real
// page comes near it, and an endless answer must not take the machine's memory.
inline constexpr std::size_t kBodyLimit = std::size_t{64} << 20;
// A transfer ends like a timeout once this many times its timeout have passed in all,
// however steadily a slow server keeps it alive.
inline constexpr long kDeadlineFactor = 4;

enum class FetchFailure {
    None,         // an answer came (any status)
    BadAddress,   // the address could not be used
    Resolve,      // the host name was not found
    Connect,      // refused, unreachable or TLS failed: no connection
    Timeout,      // the time limit ran out
    NoAnswer,     // the request went out, no answer came (reset, closed)
    Redirect,     // a redirect could not be followed (a loop, a refused scheme)
    Receive,      // the answer broke off in its body
    TooLarge,     // the answer passed the size limit; nothing of it is kept
    BadEncoding,  // a transfer coding the request never offered; nothing of it is kept
    Stopped,      // the caller stopped the transfer
};

struct FetchOutcome {
    long status = 0;  // HTTP status of the final answer; 0 when none came
    FetchFailure failure = FetchFailure::None;
    bool incomplete = false;  // an answer came but its body is short (or was dropped)

    bool Answered() const { return status > 0; }
    bool Success() const { return status >= 200 && status < 300 && !incomplete; }
};

// A short English name for logs and the command line ("none", "timeout", ...).
std::string_view FailureName(FetchFailure failure);

}  // namespace web
