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

namespace {

// Answers handed from the pool to the calling thread, in the order they come.
class Mailbox final {
public:
    void Put(std::size_t index, ApiAnswer answer) {
        {
            std::lock_guard lock(mutex_);
            answers_.emplace_back(index, std::move(answer));
        }
        ready_.notify_one();
    }
    // nullopt when stop was requested before an answer came.
    std::optional<std::pair<std::size_t, ApiAnswer>> Take(std::stop_token stop) {
        std::unique_lock lock(mutex_);
        if (!ready_.wait(lock, stop, [this] { return !answers_.empty(); })) return std::nullopt;
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

private:
    std::mutex mutex_;
    std::condition_variable_any ready_;
    std::deque<std::pair<std::size_t, ApiAnswer>> answers_;
};

}  // namespace

bool AskApiSourcesAtOnce(const std::vector<ApiSource>& sources, const Text& word, std::stop_token stop,
                         const ApiAsking& asking, int parallel, const ApiAnswered& answered) {
    if (sources.empty()) return true;
    // The pool watches its own stop as well as the job's, so an early end of the batch
    // aborts the transfers still in flight.
    std::stop_source poolStop;
    std::stop_callback jobStopped(stop, [&poolStop] { poolStop.request_stop(); });
    Mailbox mailbox;
    std::atomic<std::size_t> next{0};
    bool whole = true;
    {
        std::vector<std::jthread> pool;
        const auto threads = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(parallel, 1)), 1, sources.size());
        for (std::size_t i = 0; i < threads; ++i)
            pool.emplace_back([&] {
                const std::stop_token poolToken = poolStop.get_token();
                for (std::size_t k; !poolToken.stop_requested() && (k = next++) < sources.size();)
                    mailbox.Put(k, AskApiSource(sources[k], word, poolToken, asking));
            });
        for (std::size_t taken = 0; taken < sources.size(); ++taken) {
            auto answer = mailbox.Take(stop);
            if (!answer || !answered(answer->first, std::move(answer->second))) {
                whole = false;
                break;
            }
        }
        poolStop.request_stop();
    }  // the pool is joined here: its transfers were aborted
    return whole;
}

Text ApiLoadingText(const std::vector<Text>& names) {
    constexpr std::size_t kNamesShown = 3;
    Text text;
    for (std::size_t i = 0; i < std::min(names.size(), kNamesShown); ++i) text += (i ? "、"_gbk : Text()) + names[i];
    if (names.size() > kNamesShown) text += "等"_gbk + std::to_string(names.size()) + "个来源"_gbk;
    return text + "正在加载中..."_gbk;
}

}  // namespace search
