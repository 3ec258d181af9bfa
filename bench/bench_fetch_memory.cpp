// Peak memory of FetchPage for large pages on loopback, as a ratio to the page size: the
// body is kept once and the page text once; no other copy of the page is made.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "support/loopback_server.h"
#include "support/memory_peak.h"
#include "web/fetch_page.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

// What one fetch of the page costs once everything that is made once (libcurl, the
// converters' tables) exists, with large blocks given back to the system when freed (a
// fixed mmap threshold: glibc would otherwise raise it and keep freed pages resident).
void FetchLargePage(benchmark::State& state, const std::string& start, const std::string& filler) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    const std::size_t pieces = static_cast<std::size_t>(state.range(0)) * (1 << 20) / filler.size();
    const std::size_t size = start.size() + pieces * filler.size();
    double ratio = 0;
    for (auto _ : state) {
        LoopbackServer server;
        for (int fetch = 0; fetch < 2; ++fetch)
            server.Queue(Reply::Endless(
                "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) + "\r\n\r\n" + start,
                filler));
        {
            web::PageRequest warmUp;
            warmUp.url = server.Url("/large");
            web::FetchPage(warmUp);
        }
        web::PageRequest request;
        request.url = server.Url("/large");
        const testsupport::MemoryPeak peak;
        const Text page = web::FetchPage(request);
        ratio = static_cast<double>(peak.GrowthBytes()) / static_cast<double>(size);
        if (request.bodyBytes.size() != size) state.SkipWithError("short body");
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["page_MB"] = static_cast<double>(size) / (1 << 20);
    state.counters["peak_per_page"] = ratio;
}

void FetchLargeGbkPage(benchmark::State& state) {
    FetchLargePage(state, "<html>", std::string(64 * 1024, 'x'));
}

void FetchLargeUtf8Page(benchmark::State& state) {
    std::string filler;
    while (filler.size() < 60 * 1024) filler += "\xE4\xB8\xAD\xE6\x96\x87<br>";
    FetchLargePage(state, "<meta charset=utf-8>", filler);
}

BENCHMARK(FetchLargeGbkPage)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(FetchLargeUtf8Page)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
