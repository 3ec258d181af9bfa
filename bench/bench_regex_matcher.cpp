// How fast RegexMatcher cuts a search result page, GBK or UTF-8 with every conversion a
// fetched page goes through, next to raw PCRE2-JIT over the same rows; and that a pattern
// which cannot match costs time in proportion to the page, not more.
#include <benchmark/benchmark.h>

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

#include "bench/result_page.h"
#include "extract/regex_matcher.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace {

using bench::kFailingPattern;
using bench::kRowPattern;
using bench::ResultPage;

Text Replaced(Text text, const Text& from, const Text& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != Text::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

void CutResultPage(benchmark::State& state) {
    const int rows = 2000;
    const Text page = ResultPage(0, rows);
    std::size_t groupBytes = 0;
    for (auto _ : state) {
        extract::RegexMatcher matcher;
        matcher.Create(kRowPattern, page);
        for (int i = 1; i <= matcher.Count(); ++i)
            for (int j = 1; j <= 4; ++j) groupBytes += matcher.SubMatch(i, j).size();
        if (matcher.Count() != rows) state.SkipWithError("wrong number of rows");
    }
    benchmark::DoNotOptimize(groupBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["rows"] = rows;
    state.counters["page_bytes"] = static_cast<double>(page.size());
}
BENCHMARK(CutResultPage)->Unit(benchmark::kMillisecond);

// The same rows in a page that declares UTF-8, from the fetched bytes as a search reads
// them: the page made into the matcher's subject (FetchSubject's decoding), then cut.
void CutUtf8ResultPage(benchmark::State& state) {
    const int rows = 2000;
    const std::string page = web::TextToUtf8(ResultPage(0, rows, "utf-8"));
    std::size_t groupBytes = 0;
    for (auto _ : state) {
        extract::RegexMatcher matcher;
        matcher.Create(kRowPattern, web::PageSubject(page));
        for (int i = 1; i <= matcher.Count(); ++i)
            for (int j = 1; j <= 4; ++j) groupBytes += matcher.SubMatch(i, j).size();
        if (matcher.Count() != rows) state.SkipWithError("wrong number of rows");
    }
    benchmark::DoNotOptimize(groupBytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(CutUtf8ResultPage)->Unit(benchmark::kMillisecond);

// The floor: PCRE2-JIT straight on the UTF-8 page, each group copied out once.
void RawPcre2JitOnTheUtf8Page(benchmark::State& state) {
    const int rows = 2000;
    const std::string page = web::TextToUtf8(ResultPage(0, rows, "utf-8"));
    const std::string pattern = web::TextToUtf8(kRowPattern);
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                      PCRE2_UTF | PCRE2_CASELESS | PCRE2_MULTILINE, &error, &offset, nullptr);
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(page.data());
    std::size_t groupBytes = 0;
    for (auto _ : state) {
        int count = 0;
        uint32_t options = 0;
        for (PCRE2_SIZE start = 0;
             pcre2_match(code, subject, page.size(), start, options, data, nullptr) > 0;) {
            options = PCRE2_NO_UTF_CHECK;
            const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
            for (int j = 1; j <= 4; ++j)
                groupBytes +=
                    std::string(page, ovector[2 * j], ovector[2 * j + 1] - ovector[2 * j]).size();
            start = ovector[1];
            ++count;
        }
        if (count != rows) state.SkipWithError("wrong number of rows");
    }
    benchmark::DoNotOptimize(groupBytes);
    pcre2_match_data_free(data);
    pcre2_code_free(code);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(RawPcre2JitOnTheUtf8Page)->Unit(benchmark::kMillisecond);

void FailingLazySpans(benchmark::State& state) {
    const Text page = ResultPage(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        extract::RegexMatcher matcher;
        matcher.Create(kFailingPattern, page);
        if (matcher.Count() != 0) state.SkipWithError("the pattern should fail");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
// The row pattern on a page whose rows carry another class: every start position fails
// within its line, since (.*?) stops at line ends.
void RowPatternWithoutRows(benchmark::State& state) {
    const Text page =
        Replaced(ResultPage(static_cast<std::size_t>(state.range(0))), "xing_vb5", "xing_vb7");
    for (auto _ : state) {
        extract::RegexMatcher matcher;
        matcher.Create(kRowPattern, page);
        if (matcher.Count() != 0) state.SkipWithError("the pattern should fail");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(RowPatternWithoutRows)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(FailingLazySpans)
    ->Arg(256 << 10)
    ->Arg(512 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
