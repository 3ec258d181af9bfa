// How fast RegexMatcher cuts a search result page, and that a pattern which cannot match
// costs time in proportion to the page, not more.
#include <benchmark/benchmark.h>

#include <string>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"

namespace {

const Text kRowPattern =
    "<a href=\"(.*?)\" target=\"_blank\">(.*?)</a></span> <span class=\"xing_vb5\">(.*?)</span> "
    "<span class=\"xing_vb6\">(.*?)</span>";

// Lazy spans whose closing literal never comes.
const Text kFailingPattern =
    "<li>([\\s\\S]*?)<a href=\"([\\s\\S]*?)\"([\\s\\S]*?)xing_vb5([\\s\\S]*?)</tr>";

// One result row of about 500 bytes: ASCII markup, a GBK title, category and blurb.
Text ResultRow(int n) {
    static const Text titles[] = {"英雄"_gbk, "功夫之王第二季"_gbk, "霸王别姬"_gbk, "大话西游之月光宝盒"_gbk,
                                  "让子弹飞"_gbk, "流浪地球２"_gbk};
    static const Text categories[] = {"电影"_gbk, "电视剧"_gbk, "动漫"_gbk, "综艺"_gbk};
    const std::string id = std::to_string(100000 + n);
    return "<ul><li><span class=\"tt\"></span><span class=\"xing_vb4\"><a href=\"/?m=vod-detail-id-" +
           id + ".html\" target=\"_blank\">" + titles[n % 6] + " 第"_gbk + std::to_string(n % 40 + 1) +
           "集</a></span> <span class=\"xing_vb5\">"_gbk + categories[n % 4] +
           "</span> <span class=\"xing_vb6\">2024-0" + std::to_string(n % 9 + 1) + "-1" +
           std::to_string(n % 10) +
           "</span></li></ul>\n<div class=\"intro\" style=\"display:none\">主演：张三 李四 王五 "_gbk
           "赵六；导演：某某；地区：大陆；语言：国语；简介：一段不长不短的剧情介绍，"_gbk
           "用来让每一行接近真实页面的长度。</div>\n<!-- row "_gbk +
           id + " -->" + std::string(80, ' ') + "\n";
}

// A page of at least minimumBytes, or of exactly `rows` rows.
Text ResultPage(std::size_t minimumBytes, int rows = 0) {
    Text page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                "charset=gb2312\"></head><body>\n";
    for (int n = 0; rows ? n < rows : page.size() < minimumBytes; ++n) page += ResultRow(n);
    return page + "</body></html>";
}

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
    const Text page = Replaced(ResultPage(static_cast<std::size_t>(state.range(0))),
                               "xing_vb5", "xing_vb7");
    for (auto _ : state) {
        extract::RegexMatcher matcher;
        matcher.Create(kRowPattern, page);
        if (matcher.Count() != 0) state.SkipWithError("the pattern should fail");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(RowPatternWithoutRows)->Arg(256 << 10)->Arg(512 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

BENCHMARK(FailingLazySpans)->Arg(256 << 10)->Arg(512 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
