#include "search/search_worker.h"

#include <optional>
#include <utility>

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "search/api_asking.h"
#include "search/site_step.h"

namespace search {
namespace {

// Each source's rows (one batch) and record as it answers; records numbered from
// firstOrder in search order. False when stopped.
bool ReportApiAnswers(std::stop_token stop, const jobs::ReportTo<WorkerSink>& report,
                      const std::vector<ApiSource>& sources, ApiBatch& batch, int firstOrder) {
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
        if (!answer.rows.empty() &&
            !jobs::Tell(report, stop, [rows = std::move(answer.rows)](WorkerSink& sink) mutable {
                sink.AppendRows(std::move(rows));
            }))
            return false;
        answer.record.order = firstOrder + static_cast<int>(index);
        return showLoading() &&
               jobs::Tell(report, stop, [record = std::move(answer.record)](WorkerSink& sink) {
                   sink.SiteDone(record);
               });
    });
}

}  // namespace

void SearchWorker::Start(SearchRequest request, jobs::ReportTo<WorkerSink> reportTo) {
    word_.Set(request.word);
    worker_.Start([this, request = std::move(request), report = std::move(reportTo)](
                      std::stop_token stop) { Run(stop, request, report); });
}

void SearchWorker::Run(std::stop_token stop, const SearchRequest& request,
                       const jobs::ReportTo<WorkerSink>& report) const {
    extract::RegexMatcher matcher;
    const bool started = jobs::Tell(report, stop, [](WorkerSink& sink) {
        sink.SetSearching(true);
        sink.ClearRows();
        sink.SetStatus("");
        sink.SetStatus("正在加载资源中..."_gbk);
    });
    if (!started) return;

    const SourceSettings& more = request.more;
    RequestPacing pacing(stop);
    int order = 0;  // each record's place in search order
    // The API sources are independent hosts: they are asked beside the sites from the start,
    // and their answers are shown after the sites'.
    std::optional<ApiBatch> apiBatch;
    if (!more.apiSources.empty())
        apiBatch.emplace(more.apiSources, word_.Get(), stop,
                         ApiAsking{more.timeoutSeconds, more.apiPages}, more.apiParallel);
    for (const SiteSource& source : SearchSources(request.roots)) {
        if (source.root.empty()) continue;
        if (!pacing.BeforeRequest()) return;
        // The word is read again for every site: an edit during the search counts from here.
        SitePage fetched = AskSite(source, word_.Get(), stop, more.timeoutSeconds);
        fetched.record.order = order++;
        if (!ReportPage(report, stop, matcher, source, source.site->statusText, std::move(fetched)))
            return;
    }
    if (apiBatch && !ReportApiAnswers(stop, report, more.apiSources, *apiBatch, order)) return;
    jobs::Tell(report, stop, [word = word_.Get()](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage(word);
        sink.SetSearching(false);
    });
}

}  // namespace search
