#include "search/search_worker.h"

#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "search/site_table.h"
#include "web/fetch_page.h"

namespace search {

SearchWorker::SearchWorker(std::shared_ptr<WorkerSink> sink, app::SiteRoots roots)
    : WorkerThread(std::move(sink)), roots_(std::move(roots)) {}

SearchWorker::~SearchWorker() { StopAndJoin(); }

void SearchWorker::Run() {
    extract::RegexMatcher matcher;
    const bool started = Report([](WorkerSink& sink) {
        sink.SetSearchCaption("停止搜索"_gbk);
        sink.ClearRows();
        sink.SetStatus("");
        sink.SetStatus("正在加载资源中..."_gbk);
    });
    if (!started) return;

    bool first = true;
    for (const auto& site : Sites()) {
        if (!first && !Pause()) return;
        first = false;

        // The word is read again for every site: an edit during the search counts from here.
        Text word;
        if (!Report([&](WorkerSink& sink) { word = sink.CurrentWord(); })) return;
        web::PageRequest request;
        request.url = SearchAddress(site, roots_);
        request.method = 1;
        request.body = SearchBody(site, word);
        request.stop = StopToken();
        const Text page = web::FetchPage(request);

        if (!ReportPage(matcher, site, roots_, site.statusText, page)) return;
    }
    Report([](WorkerSink& sink) {
        sink.SetStatus("");
        sink.ShowFinalMessage();
        sink.SetSearchCaption("搜全网"_gbk);
    });
}

}  // namespace search
