#pragma once
// Why the detail of a collection-API row could not be read, told to the user (the status
// text) and on the command line (stderr).
#include <optional>
#include <string>

#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace search {

struct DetailProblem {
    enum class Kind {
        NoAnswer,    // no answer came (connection, name, time limit ...)
        HttpError,   // status 400 or above
        Refused,     // the JSON answer carries a code other than 1
        Unreadable,  // the answer is not the expected JSON or XML
    };
    Kind kind = Kind::NoAnswer;
    long status = 0;
    web::FetchFailure failure = web::FetchFailure::None;
    Text message;  // what a refusing source said
};

// The problem of a detail request from how its fetch ended; nullopt when an answer came
// with a status below 400 (what it holds is judged by the reader).
std::optional<DetailProblem> FetchProblem(const web::FetchOutcome& outcome);

// For the status text: "详情读取失败：..." in words a user understands.
Text DetailProblemText(const DetailProblem& problem);
// For stderr (UTF-8, English): "detail failed: HTTP 404" and the like.
std::string DetailProblemLine(const DetailProblem& problem);

}  // namespace search
