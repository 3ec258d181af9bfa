#include "web/fetch_outcome.h"

namespace web {

std::string_view FailureName(FetchFailure failure) {
    switch (failure) {
        case FetchFailure::None: return "none";
        case FetchFailure::BadAddress: return "bad-address";
        case FetchFailure::Resolve: return "resolve";
        case FetchFailure::Connect: return "connect";
        case FetchFailure::Timeout: return "timeout";
        case FetchFailure::NoAnswer: return "no-answer";
        case FetchFailure::Receive: return "receive";
        case FetchFailure::TooLarge: return "too-large";
        case FetchFailure::Stopped: return "stopped";
    }
    return "none";
}

}  // namespace web
