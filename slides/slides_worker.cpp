#include "slides/slides_worker.h"

#include "base/fetch_trace.h"
#include "slides/fetch_slides.h"
#include "web/outcome_words.h"

namespace slides {

void SlidesWorker::Start(const base::Settings& settings, SlidePlatform platform, int channel,
                         SlidesReportTo report) {
    worker_.Start([settings, platform, channel, report = std::move(report)](std::stop_token stop) {
        report([](SlidesSink& sink) { sink.ClearRows(); });
        SlideItems batch;
        bool any = false;
        const auto flush = [&] {
            if (batch.empty()) return;
            report([items = std::move(batch)](SlidesSink& sink) { sink.AddRows(items); });
            batch.clear();
        };
        const SlideFetch fetch = FetchSlides(settings, platform, channel, stop, [&](const SlideItem& item) {
            batch.push_back(item);
            any = true;
            if (batch.size() >= kSlidesBatch) flush();
        });
        if (stop.stop_requested()) return;
        flush();
        base::PrintFetchTrace(fetch.address, fetch.outcome);
        if (Text why = web::NothingFoundWords(fetch.outcome, any); !why.empty())
            report([why = std::move(why)](SlidesSink& sink) { sink.NothingFetched(why); });
        report([platform](SlidesSink& sink) { sink.FetchEnded(platform); });
    });
}

}  // namespace slides
