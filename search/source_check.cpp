/*
 * Turns the outcome of one fetch into a single verdict by testing the failures in a fixed order,
 * so the row count matters only once each of them is ruled out.
 */
#include "search/source_check.h"

namespace search {

Verdict Judge(long status, web::FetchFailure failure, bool refused, bool unreadable, int rows) {
    using web::FetchFailure;
    if (status <= 0 && failure != FetchFailure::Timeout) return Verdict::Unreachable;
    // Tested apart from the status, so a timeout wins even after a status came: 200 with Timeout
    // is Timeout, not Ok. The line above lets a timeout without a status through to here.
    if (failure == FetchFailure::Timeout) return Verdict::Timeout;
    if (status >= 400) return Verdict::HttpError;
    if (refused) return Verdict::Refused;
    if (unreadable) return Verdict::Unreadable;
    return rows > 0 ? Verdict::Ok : Verdict::Empty;
}

Verdict Judge(const SiteRecord& record) {
    return Judge(record.status, record.failure, record.refused, record.unreadable, record.rows);
}

std::string_view VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Unreachable:
            return "unreachable";
        case Verdict::Timeout:
            return "timeout";
        case Verdict::HttpError:
            return "http-error";
        case Verdict::Refused:
            return "refused";
        case Verdict::Unreadable:
            return "unreadable";
        case Verdict::Ok:
            return "ok";
        case Verdict::Empty:
            return "empty";
    }
    return "unreachable";
}

}  // namespace search
