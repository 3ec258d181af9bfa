// lizhou.db: adding a watch entry (one transaction, as the player's recorder does, on the
// keeper's thread) and reading the whole history of 10,000 entries, in milliseconds.
#include <benchmark/benchmark.h>

#include "bench/records_file.h"
#include "history/record_store.h"

namespace {

void BM_RecordEpisode(benchmark::State& state) {
    benchrecords::FilledDatabase file("bench-record", static_cast<int>(state.range(0)));
    auto opened = history::OpenForWriting(file.File());
    history::RecordStore store(std::move(opened.db), file.File());
    int n = 0;
    for (auto _ : state) {
        history::WatchEntry entry;
        entry.title = "New " + std::to_string(n++);
        entry.source = "Site";
        entry.platform = "m3u8";
        entry.episodeLabel = "EP02";
        entry.episodeAddress = "http://media.example/new/index.m3u8";
        entry.watchedAt = 1800000000;
        if (!store.RecordEpisode(entry)) state.SkipWithError("write failed");
    }
}
BENCHMARK(BM_RecordEpisode)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ReadHistory(benchmark::State& state) {
    benchrecords::FilledDatabase file("bench-read", static_cast<int>(state.range(0)));
    auto opened = history::OpenForWriting(file.File());
    history::RecordStore store(std::move(opened.db), file.File());
    for (auto _ : state) benchmark::DoNotOptimize(store.Watches());
}
BENCHMARK(BM_ReadHistory)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
