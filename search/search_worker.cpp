#include "search/search_worker.h"

#include <optional>
#include <utility>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "search/api_asking.h"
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
        sink.SetSearching(true);
        sink.ClearRows();
        sink.SetStatus("");
        sink.SetStatus("正在加载资源中..."_gbk);
    });
    if (!started) return;

    // The pause comes before every request but the first one made.
    bool first = true;
    const auto pause = [&] { return std::exchange(first, false) || jobs::Pause(stop, kPauseBetweenRequestsMs); };
    int order = 0;  // each record's place in search order
    // The API sources are independent hosts: they are asked beside the sites from the start,
    // and their answers are shown after the sites'.
    std::optional<ApiBatch> apiBatch;
    if (!more_.apiSources.empty())
        apiBatch.emplace(more_.apiSources, word.Get(), stop, ApiAsking{more_.timeoutSeconds, more_.apiPages},
                         more_.apiParallel);
    for (const SiteSource& source : SearchSources(roots_)) {
        if (source.root.empty()) continue;
        if (!pause()) return;
        // The word is read again for every site: an edit during the search counts from here.
        SitePage fetched = AskSite(source, word.Get(), stop, more_.timeoutSeconds);
        fetched.record.order = order++;
        if (!ReportPage(report, stop, matcher, source, source.site->statusText, std::move(fetched)))
            return;
    }
    if (apiBatch && !ReportApiAnswers(stop, report, *apiBatch, order)) return;
    jobs::Tell(report, stop, [word = word.Get()](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage(word);
        sink.SetSearching(false);
    });
}

bool SearchWorker::ReportApiAnswers(std::stop_token stop, const ReportTo& report, ApiBatch& batch,
                                    int firstOrder) const {
    const auto& sources = more_.apiSources;
    std::vector<bool> loading(sources.size(), true);
    const auto loadingText = [&] {
        std::vector<Text> names;
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (loading[i]) names.push_back(sources[i].name);
        return names.empty() ? Text() : ApiLoadingText(names);
    };
    const auto showLoading = [&] {
        return jobs::Tell(report, stop, [text = loadingText()](WorkerSink& sink) {
            sink.SetStatus("");
            sink.SetStatus(text);
        });
    };
    if (!showLoading()) return false;
    // Each source's rows come together, as soon as it has answered; its record follows
    // the status text naming those still loading, so the tooltip tells what it answered.
    return batch.TakeEach([&](std::size_t index, ApiAnswer answer) {
        loading[index] = false;
        for (ResultRow& row : answer.rows)
            if (!jobs::Tell(report, stop, [row = std::move(row)](WorkerSink& sink) { sink.AppendRow(row); }))
                return false;
        answer.record.order = firstOrder + static_cast<int>(index);
        return showLoading() &&
               jobs::Tell(report, stop, [record = std::move(answer.record)](WorkerSink& sink) { sink.SiteDone(record); });
    });
}

}  // namespace search
