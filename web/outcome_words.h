#pragma once
// Why a fetch brought nothing usable, in a few Chinese words for the user: "连不上" (the
// connection was refused or the host unreachable), "超时" (the server stayed silent),
// "HTTP 404" (an answer, but an error). GBK, as every core text.
#include "extract/text.h"
#include "web/fetch_outcome.h"

namespace web {

// The failure's words; "" for FetchFailure::None.
Text FailureWords(FetchFailure failure);
// The outcome's words: the failure's when no answer came, "HTTP N" for an error status,
// "内容不完整" for a body cut short; "" for a whole 2xx answer.
Text OutcomeWords(const FetchOutcome& outcome);
// Why a fetch that was to fill a list gave nothing: the outcome's words when it failed,
// else "页面里没有找到内容" (the page came, the rule found nothing in it); "" when it found
// something.
Text NothingFoundWords(const FetchOutcome& outcome, bool foundAnything);

}  // namespace web
