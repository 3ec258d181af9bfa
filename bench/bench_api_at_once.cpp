// Ten collection-API sources that each answer after 500 ms, asked at once: the whole
// search against the slowest answer (the sixteen sites off), and with the sixteen sites on
// the sample web against the sixteen alone plus the slowest answer.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "search/api_sources.h"
#include "search/recording_sink.h"
#include "search/search_worker.h"
#include "support/loopback_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr int kSources = 10;
constexpr int kAnswerMs = 500;
const Text kWord = "星河"_gbk;

// From Start to the final report; -1 when the search gave none.
double TimeSearch(const base::SiteRoots& roots, const search::SourceSettings& sources) {
    auto sink = std::make_shared<testsites::RecordingSink>();
    Clock::time_point finished{};
    sink->onEvent = [&](const std::string& event) {
        if (event.starts_with("final ")) finished = Clock::now();
    };
    search::SearchWorker worker;
    const auto start = Clock::now();
    worker.Start({roots, sources, kWord}, search::ReportDirectly(sink));
    worker.Join();
    return finished == Clock::time_point{} ? -1.0 : Milliseconds(finished - start).count();
}

// range(0): 0 with the sixteen sites off, 1 with them on the sample web.
void ApiSourcesAtOnce(benchmark::State& state) {
    testsupport::LoopbackServer server;
    search::SourceSettings sources;
    for (int i = 0; i < kSources; ++i) {
        const std::string name = "api" + std::to_string(i);
        testsupport::Reply reply = testsupport::Reply::Http(
            "200 OK", {"Content-Type: application/json"},
            R"({"code":1,"pagecount":1,"list":[{"vod_id":1,"vod_name":"x"},{"vod_id":2,"vod_name":"y"}]})");
        reply.delay = std::chrono::milliseconds(kAnswerMs);
        server.Route("/" + name + "/api.php/provide/vod/?ac=videolist&wd=%E6%98%9F%E6%B2%B3",
                     reply);
        sources.apiSources.push_back({name, server.Url("/" + name + "/api.php/provide/vod/")});
    }
    sampleweb::SampleWeb web;
    base::SiteRoots roots{};
    if (state.range(0))
        for (int site = 1; site <= base::kSiteCount; ++site) roots[site - 1] = web.SiteRoot(site);

    double sixteenAlone = 0;
    if (state.range(0)) sixteenAlone = TimeSearch(roots, {});
    double wallSum = 0;
    int runs = 0;
    for (auto _ : state) {
        const double wall = TimeSearch(roots, sources);
        if (wall < 0) {
            state.SkipWithError("the search gave no final report");
            return;
        }
        wallSum += wall;
        ++runs;
    }
    const double wall = runs ? wallSum / runs : 0;
    state.counters["sources"] = kSources;
    state.counters["slowest_answer_ms"] = kAnswerMs;
    state.counters["wall_ms"] = wall;
    if (state.range(0)) {
        state.counters["sixteen_alone_ms"] = sixteenAlone;
        state.counters["bound_ms"] =
            sixteenAlone + kAnswerMs;  // the sixteen alone + the slowest answer
        state.counters["within_bound"] = wall <= sixteenAlone + kAnswerMs ? 1 : 0;
    } else {
        state.counters["ratio_to_slowest"] = wall / kAnswerMs;  // at most 1.3
    }
}

BENCHMARK(ApiSourcesAtOnce)
    ->ArgName("sites")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
