/*
 * Classifies a failed detail fetch and words the problem for two readers. FetchProblem covers the
 * transport and HTTP status kinds; Refused and Unreadable depend on the answer's content and are
 * not produced here. DetailProblemText and DetailProblemLine each switch over the same kinds, so a
 * new kind needs a case in both.
 */
#include "search/detail_problem.h"

#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace search {

std::optional<DetailProblem> FetchProblem(const web::FetchOutcome& outcome) {
    // Tested before the status, which is stored as 0 when no answer came.
    if (!outcome.Answered())
        return DetailProblem{DetailProblem::Kind::NoAnswer, 0, outcome.failure, {}};
    // Status 399 still passes as an answer, while 404 becomes an HttpError carrying 404.
    if (outcome.status >= 400)
        return DetailProblem{DetailProblem::Kind::HttpError, outcome.status, outcome.failure, {}};
    return std::nullopt;
}

Text DetailProblemText(const DetailProblem& problem) {
    const Text head = "详情读取失败："_gbk;
    switch (problem.kind) {
        case DetailProblem::Kind::NoAnswer:
            // Only a timeout has its own wording; the other failures share the connection text,
            // and DetailProblemLine is where they are told apart by name.
            if (problem.failure == web::FetchFailure::Timeout)
                return head + "资源站长时间没有应答。"_gbk;
            return head + "连不上资源站，请检查网络或稍后再试。"_gbk;
        case DetailProblem::Kind::HttpError:
            return head + "资源站返回了错误（HTTP "_gbk + std::to_string(problem.status) +
                   "）。"_gbk;
        case DetailProblem::Kind::Refused:
            return head + "资源站拒绝了请求"_gbk +
                   (problem.message.empty() ? Text() : "（"_gbk + problem.message + "）"_gbk) +
                   "。"_gbk;
        case DetailProblem::Kind::Unreadable:
            return head + "资源站的答复无法识别。"_gbk;
    }
    // Reached only if kind holds a value outside the enumerators.
    return head;
}

std::string DetailProblemLine(const DetailProblem& problem) {
    switch (problem.kind) {
        case DetailProblem::Kind::NoAnswer:
            return "detail failed: no answer (" + std::string(web::FailureName(problem.failure)) +
                   ")";
        case DetailProblem::Kind::HttpError:
            return "detail failed: HTTP " + std::to_string(problem.status);
        case DetailProblem::Kind::Refused:
            // The message is core text, so it is converted to UTF-8 for stderr; an empty one drops
            // the parentheses too.
            return "detail failed: refused" + (problem.message.empty()
                                                   ? std::string()
                                                   : " (" + web::TextToUtf8(problem.message) + ")");
        case DetailProblem::Kind::Unreadable:
            return "detail failed: the answer is not the expected JSON or XML";
    }
    return "detail failed";
}

}  // namespace search
