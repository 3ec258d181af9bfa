#pragma once
// Asking the collection-API sources at once: independent hosts need no pauses between
// them, so a small pool of threads asks them side by side, at most `parallel` in flight,
// while the calling thread (the search's job) takes each answer as it comes.
#include <functional>
#include <stop_token>
#include <vector>

#include "search/api_step.h"

namespace search {

// Called on the calling thread once per source as its answer comes: index into sources,
// the answer. False ends the batch.
using ApiAnswered = std::function<bool(std::size_t index, ApiAnswer answer)>;

// Asks every source for word; returns when all have answered, `answered` said false, or
// stop was requested (the transfers in flight are aborted; the pool is joined before the
// return). False when it ended before every answer was taken.
bool AskApiSourcesAtOnce(const std::vector<ApiSource>& sources, const Text& word, std::stop_token stop,
                         const ApiAsking& asking, int parallel, const ApiAnswered& answered);

// The status text while sources are still loading, worded as a site's: "A正在加载中...",
// "A、B正在加载中...", and past three names "A、B、C等N个来源正在加载中...".
Text ApiLoadingText(const std::vector<Text>& names);

}  // namespace search
