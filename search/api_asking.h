#pragma once
// Asking the collection-API sources, beside the sites' step (site_step.h): one source for
// its pages of hits, and every source of a search at once. Independent hosts need no
// pauses between them, so a small pool of threads asks them side by side, at most
// `parallel` in flight, while the calling thread (the search's job) takes each answer as
// it comes.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "search/api_sources.h"
#include "search/site_record.h"
#include "search/worker_sink.h"

namespace search {

// How each source is asked ([search] SiteTimeout, ApiPages).
struct ApiAsking {
    std::optional<int> timeoutSeconds;  // unset: the fetch's own limit
    int maxPages = 3;                   // pages asked at most when the answer says there are more
};

// What one source answered: its rows of every page read, in order, and its record (the
// first page's answer, with the rows of all pages and the time of all of them).
struct ApiAnswer {
    std::vector<ResultRow> rows;
    SiteRecord record;
};

// GET ADDRESS?ac=videolist&wd=WORD with the fetch the search uses (the answer's bytes as
// sent: JSON in UTF-8 or XML in the encoding it declares, which no charset tag of the HTTP
// answer may re-decode); while the first answer is readable and says there are more pages,
// ADDRESS?ac=videolist&wd=WORD&pg=N follows for N = 2 .. min(pagecount, maxPages). A later page
// that fails or cannot be read ends the reading; the rows read so far stay.
ApiAnswer AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop,
                       const ApiAsking& asking);

// Called on the calling thread once per source as its answer comes: index into sources,
// the answer. False ends the batch.
using ApiAnswered = std::function<bool(std::size_t index, ApiAnswer answer)>;

// One search's asking of the sources: it starts on construction, so the sources can be
// asked beside the sixteen sites, and their answers are taken afterwards.
class ApiBatch final {
public:
    // Starts asking every source for word; stop is the job's (it aborts the transfers).
    ApiBatch(std::vector<ApiSource> sources, Text word, std::stop_token stop, ApiAsking asking,
             int parallel);
    // Aborts the transfers still in flight and joins the pool.
    ~ApiBatch();
    ApiBatch(const ApiBatch&) = delete;
    ApiBatch& operator=(const ApiBatch&) = delete;

    // Hands each answer to `answered` as it comes (those already in first, in the order they
    // came); returns when all are taken, `answered` said false, or the job was stopped.
    // False when it ended before every answer was taken.
    bool TakeEach(const ApiAnswered& answered);

private:
    void Ask();

    const std::vector<ApiSource> sources_;
    const Text word_;
    const std::stop_token stop_;
    const ApiAsking asking_;
    // The pool watches its own stop as well as the job's, so an early end of the batch
    // aborts the transfers still in flight.
    std::stop_source poolStop_;
    std::stop_callback<std::function<void()>> jobStopped_;
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<std::pair<std::size_t, ApiAnswer>> answers_;
    std::atomic<std::size_t> next_{0};
    std::vector<std::jthread> pool_;  // last: joined before the rest goes
};

// The status text while sources are still loading, worded as a site's: "A正在加载中...",
// "A、B正在加载中...", and past three names "A、B、C等N个来源正在加载中...".
Text ApiLoadingText(const std::vector<Text>& names);

}  // namespace search
