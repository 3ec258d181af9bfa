// Grouping the collection-API hits by title while fifty sources answer three pages of
// twenty hits each: the whole search with and without grouping, and the longest time the
// grouping takes over one source's answer (what the window's thread does per batch).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/grouping_answers.h"
#include "extract/gbk_literal.h"
#include "search/search_worker.h"
#include "search/title_groups.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

double NowMs() { return Milliseconds(Clock::now().time_since_epoch()).count(); }

using Batch = std::vector<search::ResultRow>;

// What the window does with a source's answer: each hit is moved into its group, then each
// row whose caption changed shows it, once for the batch.
void Group(search::TitleGroups& groups, Batch& batch, std::vector<std::size_t>& touched) {
    touched.clear();
    for (search::ResultRow& hit : batch) {
        const search::Placement placement = groups.Add(std::move(hit));
        if (placement.sourcesGrew) touched.push_back(placement.group);
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (const std::size_t group : touched)
        benchmark::DoNotOptimize(search::GroupCaption(groups[group]));
}

// Takes the reports as the window does, grouping the rows when asked to, and times each
// source's batch: its rows up to its record.
class GroupingSink final : public search::WorkerSink {
public:
    explicit GroupingSink(bool grouping) : grouping_(grouping) {}

    void SetSearching(bool) override {}
    void ClearRows() override { groups_.Clear(); }
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow& row) override { AppendRows({row}); }
    void AppendRows(Batch rows) override {
        if (kept_) kept_->push_back(rows);
        // The steady clock, read without a system call (some 20 ns). The thread's CPU clock
        // is a system call of about 1 us: read twice a row, it loaded the window's thread
        // more than the grouping does and made the reports queue up at the end of the search.
        // On a busy machine a batch's time may also hold a while the thread had no core: the
        // longest batch is an upper bound.
        const double start = NowMs();
        if (grouping_) Group(groups_, rows, touched_);
        rows_ += static_cast<int>(rows.size());
        batch_ += NowMs() - start;
    }
    void SiteDone(const search::SiteRecord&) override {
        longest_ = std::max(longest_, batch_);
        total_ += batch_;
        batch_ = 0;
    }
    void ShowFinalMessage(const Text&) override { finished_ = Clock::now(); }

    const bool grouping_;
    search::TitleGroups groups_;
    std::vector<std::size_t> touched_;
    int rows_ = 0;
    std::vector<Batch>* kept_ = nullptr;
    double batch_ = 0, longest_ = 0, total_ = 0;
    Clock::time_point finished_{};
};

// The window's thread: one long-lived thread that runs the reports in the order they were
// posted, as the window's event loop does.
class WindowThread final {
public:
    WindowThread()
        : thread_([this](std::stop_token stop) {
              while (true) {
                  std::function<void()> next;
                  {
                      std::unique_lock lock(mutex_);
                      if (!posted_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
                      next = std::move(queue_.front());
                      queue_.pop_front();
                  }
                  next();
              }
          }) {}
    void Post(std::function<void()> report) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(report));
        }
        posted_.notify_one();
    }

private:
    std::mutex mutex_;
    std::condition_variable_any posted_;
    std::deque<std::function<void()>> queue_;
    std::jthread thread_;  // last: stopped and joined first
};

struct Run {
    double wallMs, longestBatchMs, groupingMs;
    double tailMs;  // from the sources' last answer to the final message (0: done before)
    int rows, groups;
};

// batches: where the rows go as they came, when given.
Run Search(WindowThread& window, const search::SourceSettings& sources, bool grouping,
           std::vector<Batch>* batches = nullptr) {
    auto sink = std::make_shared<GroupingSink>(grouping);
    sink->kept_ = batches;
    search::SearchWorker worker;
    std::promise<void> done;
    const auto start = Clock::now();
    worker.Start({base::SiteRoots{}, sources, "星河"_gbk},
                 [&window, sink](jobs::Report<search::WorkerSink> report) {
                     window.Post([sink, report = std::move(report)] { report(*sink); });
                 });
    worker.Join();
    const auto answered = Clock::now();
    window.Post([&done] { done.set_value(); });
    done.get_future().wait();
    return {Milliseconds(sink->finished_ - start).count(),
            sink->longest_,
            sink->total_,
            std::max(0.0, Milliseconds(sink->finished_ - answered).count()),
            sink->rows_,
            static_cast<int>(sink->groups_.Size())};
}

// range(0): 1 when the sources take 50 to 300 ms per page, 0 when they answer at once.
// The search is timed without and with grouping in turn in every iteration, which of the
// two goes first changing each time, so a busy machine slows both alike; on a busy machine
// one run of some 25 ms may take half as long again as the next, so the median of the
// iterations' ratios is given beside the ratio of the sums. The tails tell what grouping
// costs the whole search: the time the window's thread still needs once the last source
// has answered.
void GroupingWhileSourcesAnswer(benchmark::State& state) {
    testsupport::LoopbackServer server;
    const search::SourceSettings sources = benchgrouping::RouteSources(server, state.range(0) != 0);
    WindowThread window;
    Search(window, sources, true);  // warm-up: connections, the converters, the transliterator
    double plain = 0, grouped = 0, longest = 0, grouping = 0, timing = 0, plainTail = 0,
           groupedTail = 0;
    double bestPlain = 1e9, bestGrouped = 1e9;  // the fastest of each: the least disturbed
    std::vector<double> ratios;
    int rows = 0, groups = 0;
    for (auto _ : state) {
        const bool groupedFirst = ratios.size() % 2 == 1;
        const Run first = Search(window, sources, groupedFirst);
        const Run second = Search(window, sources, !groupedFirst);
        const Run& without = groupedFirst ? second : first;
        const Run& with = groupedFirst ? first : second;
        plain += without.wallMs;
        grouped += with.wallMs;
        plainTail += without.tailMs;
        groupedTail += with.tailMs;
        ratios.push_back(with.wallMs / without.wallMs);
        bestPlain = std::min(bestPlain, without.wallMs);
        bestGrouped = std::min(bestGrouped, with.wallMs);
        longest = std::max(longest, with.longestBatchMs);
        grouping += with.groupingMs;
        timing += without.groupingMs;
        rows = with.rows;
        groups = with.groups;
    }
    const auto runs = static_cast<double>(ratios.size());
    std::sort(ratios.begin(), ratios.end());
    state.counters["sources"] = benchgrouping::kSources;
    state.counters["rows"] = rows;
    state.counters["title_rows"] = groups;
    state.counters["plain_ms"] = plain / runs;
    state.counters["grouped_ms"] = grouped / runs;
    state.counters["ratio"] = grouped / plain;  // at most 1.05
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
    state.counters["ratio_best"] = bestGrouped / bestPlain;
    state.counters["plain_tail_ms"] = plainTail / runs;
    state.counters["grouped_tail_ms"] = groupedTail / runs;
    state.counters["longest_batch_ms"] = longest;  // at most 16
    state.counters["grouping_ms"] = grouping / runs;
    // What reading the clock twice a row costs by itself (the plain run's batches).
    state.counters["timing_ms"] = timing / runs;
}

// The grouping alone: the 3000 hits of one search (in the batches the sources answered)
// added to fresh groups with their captions, on this thread only; what one hit costs the
// window's thread. Copying the batches beforehand and freeing the groups afterwards are
// not timed: the worker makes the batches, and a search's groups go at the next search.
void GroupingAlone(benchmark::State& state) {
    testsupport::LoopbackServer server;
    const search::SourceSettings sources = benchgrouping::RouteSources(server, false);
    std::vector<Batch> answered;
    {
        WindowThread window;
        Search(window, sources, true, &answered);
    }
    std::size_t hits = 0;
    for (const Batch& batch : answered) hits += batch.size();
    std::vector<std::size_t> touched;
    for (auto _ : state) {
        state.PauseTiming();
        {
            std::vector<Batch> batches = answered;
            search::TitleGroups groups;
            state.ResumeTiming();
            for (Batch& batch : batches) Group(groups, batch, touched);
            benchmark::DoNotOptimize(groups.Size());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["hits"] = static_cast<double>(hits);
    state.counters["ns_per_hit"] = benchmark::Counter(
        static_cast<double>(state.iterations() * hits),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

BENCHMARK(GroupingAlone)->Unit(benchmark::kMillisecond);

// At once, a run takes some 25 ms and the machine's noise is large: many iterations.
BENCHMARK(GroupingWhileSourcesAnswer)
    ->ArgName("delays")
    ->Arg(0)
    ->Iterations(25)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GroupingWhileSourcesAnswer)
    ->ArgName("delays")
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
