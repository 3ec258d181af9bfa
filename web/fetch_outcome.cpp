#include "web/fetch_outcome.h"

#include <array>

namespace web {

namespace {

// Indexed by the enum's value, so the order must match Method: entry 2 is "HEAD", as Method::Head
// is 2.
constexpr std::array<std::string_view, 4> kMethodNames = {"GET", "POST", "HEAD", "PUT"};

}  // namespace

Method MethodFromNumber(int number) {
    return number >= 0 && number < static_cast<int>(kMethodNames.size())
               ? static_cast<Method>(number)
               : Method::Get;
}

// Does no range check; a number from outside must pass through MethodFromNumber first.
std::string_view MethodName(Method method) {
    return kMethodNames[static_cast<std::size_t>(method)];
}

std::string_view FailureName(FetchFailure failure) {
    switch (failure) {
        case FetchFailure::None:
            return "none";
        case FetchFailure::BadAddress:
            return "bad-address";
        case FetchFailure::Resolve:
            return "resolve";
        case FetchFailure::Connect:
            return "connect";
        case FetchFailure::Timeout:
            return "timeout";
        case FetchFailure::NoAnswer:
            return "no-answer";
        case FetchFailure::Redirect:
            return "redirect";
        case FetchFailure::Receive:
            return "receive";
        case FetchFailure::TooLarge:
            return "too-large";
        case FetchFailure::BadEncoding:
            return "bad-encoding";
        case FetchFailure::Stopped:
            return "stopped";
    }
    return "none";
}

}  // namespace web
