// The verdict a check gives a source: the first rule that applies wins.
#include <gtest/gtest.h>

#include "search/source_check.h"

namespace {

using search::Verdict;
using web::FetchFailure;

// The cases fix the order of the rules by letting several apply at once. Failures to get an answer
// and timeouts come before the status, an error status before a refusal, and a refusal before
// unreadable data or rows. So 403 with a refusal is HttpError, while 200 with a refusal and two
// rows is Refused.
TEST(SourceVerdict, FirstRuleThatAppliesWins) {
    struct Case {
        const char* what;
        // Stays 0 when no answer arrived; a timeout can still come with 200 if the body was under
        // way.
        long status;
        FetchFailure failure;
        bool refused;
        bool unreadable;
        int rows;
        Verdict verdict;
    };
    // A body cut short (Receive) decides nothing by itself: with four rows the verdict is Ok, and
    // with a refusal it is Refused. Status 302 is no HTTP error either, so without rows it ends as
    // Empty. Broken JSON under 200 must give Unreadable, not Empty, even though it also has no
    // rows.
    const Case cases[] = {
        {"refused", 0, FetchFailure::Connect, false, false, 0, Verdict::Unreachable},
        {"name not found", 0, FetchFailure::Resolve, false, false, 0, Verdict::Unreachable},
        {"closed without an answer", 0, FetchFailure::NoAnswer, false, true, 0,
         Verdict::Unreachable},
        {"unusable address", 0, FetchFailure::BadAddress, false, false, 0, Verdict::Unreachable},
        {"no answer in time", 0, FetchFailure::Timeout, false, false, 0, Verdict::Timeout},
        {"body still coming when time ran out", 200, FetchFailure::Timeout, false, false, 2,
         Verdict::Timeout},
        {"server error", 500, FetchFailure::None, false, false, 0, Verdict::HttpError},
        {"not found, though the page holds rows", 404, FetchFailure::None, false, false, 3,
         Verdict::HttpError},
        {"error and broken JSON", 400, FetchFailure::None, false, true, 0, Verdict::HttpError},
        {"broken JSON", 200, FetchFailure::None, false, true, 0, Verdict::Unreadable},
        {"an error page that is no JSON", 500, FetchFailure::None, false, true, 0,
         Verdict::HttpError},
        {"refusal over an error status", 403, FetchFailure::None, true, false, 0,
         Verdict::HttpError},
        {"refusal without a list", 200, FetchFailure::None, true, true, 0, Verdict::Refused},
        {"refusal with rows", 200, FetchFailure::None, true, false, 2, Verdict::Refused},
        {"refusal cut short", 200, FetchFailure::Receive, true, false, 0, Verdict::Refused},
        {"timeout before a refusal", 0, FetchFailure::Timeout, true, false, 0, Verdict::Timeout},
        {"rows", 200, FetchFailure::None, false, false, 1, Verdict::Ok},
        {"rows of a body cut short", 200, FetchFailure::Receive, false, false, 4, Verdict::Ok},
        {"redirect left as it is", 302, FetchFailure::None, false, false, 0, Verdict::Empty},
        {"no rows", 200, FetchFailure::None, false, false, 0, Verdict::Empty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::Judge(c.status, c.failure, c.refused, c.unreadable, c.rows), c.verdict)
            << c.what;
}

// The spelling is fixed exactly, including the hyphen in http-error. The loop checks just the
// verdicts listed, so a new one needs its own line here.
TEST(SourceVerdict, Names) {
    const std::pair<Verdict, const char*> names[] = {
        {Verdict::Unreachable, "unreachable"},
        {Verdict::Timeout, "timeout"},
        {Verdict::HttpError, "http-error"},
        {Verdict::Refused, "refused"},
        {Verdict::Unreadable, "unreadable"},
        {Verdict::Ok, "ok"},
        {Verdict::Empty, "empty"},
    };
    for (const auto& [verdict, name] : names) EXPECT_EQ(search::VerdictName(verdict), name);
}

}  // namespace
