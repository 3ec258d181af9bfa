/*
 * Runs one page fetch on a worker and turns what it cuts into calls on a sink. Entries gather in a
 * local batch that flush hands over whole, so the sink gets 600 entries as 256, 256 and a last 88.
 */
#include "slides/slides_worker.h"

#include "base/fetch_trace.h"
#include "slides/fetch_slides.h"
#include "web/outcome_words.h"

namespace slides {

void SlidesWorker::Start(SlidesRequest request, jobs::ReportTo<SlidesSink> reportTo) {
    worker_.Start(
        [request = std::move(request), report = std::move(reportTo)](std::stop_token stop) {
            report([](SlidesSink& sink) { sink.ClearRows(); });
            SlideItems batch;
            bool any = false;
            const auto flush = [&] {
                if (batch.empty()) return;
                report([items = std::move(batch)](SlidesSink& sink) { sink.AddRows(items); });
                batch.clear();
            };
            const SlideFetch fetch = FetchSlides(request.settings, request.platform,
                                                 request.channel, stop, [&](const SlideItem& item) {
                                                     batch.push_back(item);
                                                     // Kept apart from batch, which is empty again after
                                                     // a flush and so cannot tell whether the page gave
                                                     // an entry.
                                                     any = true;
                                                     if (batch.size() >= kSlidesBatch) flush();
                                                 });
            // A stopped fetch drops its unsent entries and reports no end.
            if (stop.stop_requested()) return;
            // The remainder goes out before the closing reports.
            flush();
            base::PrintFetchTrace(fetch.address, fetch.outcome);
            if (Text why = web::NothingFoundWords(fetch.outcome, any); !why.empty())
                report([why = std::move(why)](SlidesSink& sink) { sink.NothingFetched(why); });
            report([platform = request.platform](SlidesSink& sink) { sink.FetchEnded(platform); });
        });
}

}  // namespace slides
