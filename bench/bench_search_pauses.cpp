// A whole search against the sample web on loopback, as a ratio to the pauses it has to
// make (300 ms before every site's request but the first): what the search itself costs on top of
// its waiting. Measured on the worker in-process and on `lizhou-cli search` as a process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "search/api_sources.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "search/site_step.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

const Text kWord = "星河"_gbk;

// The sample web and a lizhou.ini pointing at it; range(0) = 1 lists its two
// collection-API sources as well.
class SampleSearch final {
public:
    explicit SampleSearch(const benchmark::State& state) {
        web_.WriteSettings(ini_, "normal",
                           state.range(0) ? sampleweb::SampleWeb::ApiSites::Listed
                                          : sampleweb::SampleWeb::ApiSites::None);
        settings_ = base::Settings::Load(ini_);
        sources_ = search::LoadSourceSettings(settings_);
    }
    SampleSearch(const SampleSearch&) = delete;
    SampleSearch& operator=(const SampleSearch&) = delete;

    const std::filesystem::path& Ini() const { return ini_; }
    const base::Settings& Settings() const { return settings_; }
    const search::SourceSettings& Sources() const { return sources_; }

    // The sites with an address: the pauses come between them.
    int SitesPaused() const {
        const auto& roots = settings_.siteRoots;
        return static_cast<int>(std::count_if(roots.begin(), roots.end(),
                                              [](const Text& root) { return !root.empty(); }));
    }
    // The sites with an address and the collection-API sources: each is asked once.
    int SitesAsked() const {
        const auto& roots = settings_.siteRoots;
        const auto sites = std::count_if(roots.begin(), roots.end(),
                                         [](const Text& root) { return !root.empty(); });
        return static_cast<int>(sites + static_cast<long>(sources_.apiSources.size()));
    }

private:
    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"bench-search"};
    std::filesystem::path ini_ = folder_ / "lizhou.ini";
    base::Settings settings_;
    search::SourceSettings sources_;
};

// Runs `search` once per iteration (it returns its own wall time in ms) and reports the
// mean wall time against the pauses of one search.
void MeasureAgainstPauses(benchmark::State& state, int sitesAsked, int sitesPaused,
                          const std::function<double()>& search) {
    double wallSum = 0;
    int runs = 0;
    for (auto _ : state) {
        const double wall = search();
        if (wall < 0) return;
        wallSum += wall;
        ++runs;
    }
    // The collection-API sources are asked at once after the sites, without pauses.
    const int pauses = std::max(sitesPaused - 1, 0);
    const double pauseSum = pauses * static_cast<double>(search::kPauseBetweenRequestsMs);
    const double wall = runs ? wallSum / runs : 0;
    state.counters["sites"] = sitesAsked;
    state.counters["pauses"] = pauses;
    state.counters["wall_ms"] = wall;
    state.counters["pauses_ms"] = pauseSum;
    state.counters["ratio"] = pauseSum > 0 ? wall / pauseSum : 0;
    state.counters["overhead_per_site_ms"] = sitesAsked ? (wall - pauseSum) / sitesAsked : 0;
}

// The worker with a recording sink, from Start to its final report.
void SearchWorkerAlone(benchmark::State& state) {
    const SampleSearch sample(state);
    MeasureAgainstPauses(state, sample.SitesAsked(), sample.SitesPaused(), [&] {
        auto sink = std::make_shared<testsites::RecordingSink>();
        Clock::time_point finished{};
        sink->onEvent = [&](const std::string& event) {
            if (event.starts_with("final ")) finished = Clock::now();
        };
        search::SearchWorker worker;
        const auto start = Clock::now();
        worker.Start({sample.Settings().siteRoots, sample.Sources(), kWord},
                     search::ReportDirectly(sink));
        worker.Join();
        if (finished == Clock::time_point{} ||
            static_cast<int>(sink->Records().size()) != sample.SitesAsked()) {
            state.SkipWithError("the search did not ask every site or gave no final report");
            return -1.0;
        }
        return Milliseconds(finished - start).count();
    });
}

// lizhou-cli search WORD as a child process, from spawn to exit.
void SearchCliProcess(benchmark::State& state) {
    const SampleSearch sample(state);
    MeasureAgainstPauses(state, sample.SitesAsked(), sample.SitesPaused(), [&] {
        const auto start = Clock::now();
        const auto run = testsupport::RunCli(
            {"--settings", sample.Ini().string(), "search", web::TextToUtf8(kWord)});
        const double wall = Milliseconds(Clock::now() - start).count();
        if (run.exitCode != 0 || run.out.empty()) {
            state.SkipWithError("lizhou-cli search failed");
            return -1.0;
        }
        return wall;
    });
}

BENCHMARK(SearchWorkerAlone)
    ->ArgName("apisites")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchCliProcess)
    ->ArgName("apisites")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
