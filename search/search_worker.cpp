#include "search/search_worker.h"

#include <utility>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "search/api_step.h"
#include "search/site_step.h"

namespace search {

void SearchWorker::Start(ReportTo report, std::shared_ptr<const SearchWord> word) {
    worker_.Start([this, report = std::move(report), word = std::move(word)](std::stop_token stop) {
        Run(stop, report, *word);
    });
}

void SearchWorker::Run(std::stop_token stop, const ReportTo& report, const SearchWord& word) const {
    extract::RegexMatcher matcher;
    const bool started = jobs::Tell(report, stop, [](WorkerSink& sink) {
        sink.SetSearchCaption("停止搜索"_gbk);
        sink.ClearRows();
        sink.SetStatus("");
        sink.SetStatus("正在加载资源中..."_gbk);
    });
    if (!started) return;

    // The pause comes before every request but the first one made.
    bool first = true;
    const auto pause = [&] { return std::exchange(first, false) || jobs::Pause(stop, kPauseBetweenRequestsMs); };
    for (const SiteSource& source : SearchSources(roots_)) {
        if (source.root.empty()) continue;
        if (!pause()) return;
        // The word is read again for every site: an edit during the search counts from here.
        SitePage fetched = AskSite(source, word.Get(), stop, more_.timeoutSeconds);
        if (!ReportPage(report, stop, matcher, source, source.site->statusText, std::move(fetched)))
            return;
    }
    for (const ApiSource& source : more_.apiSources) {
        if (!pause()) return;
        ApiPage fetched = AskApiSource(source, word.Get(), stop, more_.timeoutSeconds);
        if (!ReportApiAnswer(report, stop, source, std::move(fetched))) return;
    }
    jobs::Tell(report, stop, [word = word.Get()](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage(word);
        sink.SetSearchCaption("搜全网"_gbk);
    });
}

}  // namespace search
