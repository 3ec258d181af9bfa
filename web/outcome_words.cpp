/*
 * Turns a fetch outcome into a short text by ordered tests, the first match deciding.
 * NothingFoundWords asks OutcomeWords, which takes failure texts from the table through
 * FailureWords. An empty text from OutcomeWords makes NothingFoundWords fall back to its own.
 */
#include "web/outcome_words.h"

#include <string>

#include "extract/gbk_literal.h"

namespace web {
namespace {

struct FailureWord {
    FetchFailure failure;
    const char* words;  // GBK
};
constexpr FailureWord kFailureWords[] = {
    {FetchFailure::BadAddress, "地址无效"_gbk},
    {FetchFailure::Resolve, "找不到主机"_gbk},
    {FetchFailure::Connect, "连不上"_gbk},
    {FetchFailure::Timeout, "超时"_gbk},
    {FetchFailure::NoAnswer, "服务器没有应答就断开了"_gbk},
    {FetchFailure::Redirect, "跳转无法跟随"_gbk},
    {FetchFailure::Receive, "接收中断"_gbk},
    {FetchFailure::TooLarge, "内容过大"_gbk},
    {FetchFailure::BadEncoding, "传输编码无法读取"_gbk},
    {FetchFailure::Stopped, "已停止"_gbk},
};

}  // namespace

Text FailureWords(FetchFailure failure) {
    for (const auto& word : kFailureWords)
        if (word.failure == failure) return word.words;
    // FetchFailure::None has no row, so it ends here.
    return {};
}

Text OutcomeWords(const FetchOutcome& outcome) {
    if (outcome.failure != FetchFailure::None && !outcome.Answered())
        return FailureWords(outcome.failure);
    // An answer's status outranks its broken body: a 404 cut short reads "HTTP 404", a 200 cut
    // short goes on to the next test.
    if (outcome.status >= 300 || (outcome.Answered() && outcome.status < 200))
        return "HTTP " + std::to_string(outcome.status);
    if (outcome.incomplete) return "内容不完整"_gbk;
    if (!outcome.Answered()) return FailureWords(outcome.failure);
    return {};
}

Text NothingFoundWords(const FetchOutcome& outcome, bool foundAnything) {
    if (foundAnything) return {};
    const Text words = OutcomeWords(outcome);
    return words.empty() ? "页面里没有找到内容"_gbk : words;
}

}  // namespace web
