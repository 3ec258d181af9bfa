/*
 * Pool threads draw source indexes from a shared counter, ask those sources and queue the answers;
 * TakeEach empties the queue on the calling thread. The index travels with its answer because
 * answers arrive in any order. The job's stop is forwarded to poolStop_, which the destructor also
 * triggers, so either one ends the asking.
 */
#include "search/api_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "extract/gbk_literal.h"

namespace search {

ApiBatch::ApiBatch(std::vector<ApiSource> sources, Text word, std::stop_token stop, ApiAsking asking, int parallel)
    : sources_(std::move(sources)),
      word_(std::move(word)),
      stop_(stop),
      asking_(asking),
      jobStopped_(stop, [this] { poolStop_.request_stop(); }) {
    // With parallel 8 and 3 sources this starts 3 threads; parallel 0 still gives one, and an
    // empty list gives none.
    const std::size_t threads = std::min<std::size_t>(static_cast<std::size_t>(std::max(parallel, 1)), sources_.size());
    for (std::size_t i = 0; i < threads; ++i) pool_.emplace_back([this] { Ask(); });
}

// Ask watches poolStop_, not the jthreads' own tokens, so without this request the join would wait
// until the remaining sources had been asked.
ApiBatch::~ApiBatch() { poolStop_.request_stop(); }

void ApiBatch::Ask() {
    const std::stop_token poolToken = poolStop_.get_token();
    // The atomic increment gives an index to one thread only.
    for (std::size_t k; !poolToken.stop_requested() && (k = next_++) < sources_.size();) {
        ApiAnswer answer = AskApiSource(sources_[k], word_, poolToken, asking_);
        {
            std::lock_guard lock(mutex_);
            answers_.emplace_back(k, std::move(answer));
        }
        ready_.notify_one();
    }
}

bool ApiBatch::TakeEach(const ApiAnswered& answered) {
    for (std::size_t taken = 0; taken < sources_.size(); ++taken) {
        std::unique_lock lock(mutex_);
        // The wait returns its predicate's value: after a stop, answers already queued are still
        // handed out, and false means stopped with an empty queue.
        if (!ready_.wait(lock, stop_, [this] { return !answers_.empty(); })) return false;
        auto [index, answer] = std::move(answers_.front());
        answers_.pop_front();
        // Unlocked before the callback, so pool threads can queue answers while it runs.
        lock.unlock();
        if (!answered(index, std::move(answer))) return false;
    }
    return true;
}

Text ApiLoadingText(const std::vector<Text>& names) {
    constexpr std::size_t kNamesShown = 3;
    Text text;
    for (std::size_t i = 0; i < std::min(names.size(), kNamesShown); ++i) text += (i ? "、"_gbk : Text()) + names[i];
    if (names.size() > kNamesShown) text += "等"_gbk + std::to_string(names.size()) + "个来源"_gbk;
    return text + "正在加载中..."_gbk;
}

}  // namespace search
