// The slides worker on a loopback page: the list cleared, the entries in batches, the end
// told; a page of many entries cut short by a stop.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "base/settings.h"
#include "slides/fetch_slides.h"
#include "slides/slides_worker.h"
#include "support/loopback_server.h"

namespace {

using slides::SlideItems;
using slides::SlidePlatform;

// Records what the worker reports: calls keeps the order, batches the size of each AddRows. The
// report is run on whatever thread delivers it, so each method takes the lock.
class RecordingList final : public slides::SlidesSink {
public:
    void ClearRows() override {
        std::lock_guard lock(mutex);
        calls.push_back("clear");
    }
    void AddRows(const SlideItems& items) override {
        std::lock_guard lock(mutex);
        calls.push_back("rows");
        batches.push_back(items.size());
        // The guard is needed because back() on an empty list is undefined.
        if (!items.empty()) lastNumber = items.back().number;
    }
    void FetchEnded(SlidePlatform) override {
        std::lock_guard lock(mutex);
        calls.push_back("end");
    }
    std::mutex mutex;
    std::vector<std::string> calls;
    std::vector<std::size_t> batches;
    int lastNumber = 0;
};

// Tencent's home page with n carousel entries.
std::string TencentHome(int entries) {
    std::string page = "slider_nav";
    // Each entry is the same short text, so a page of 200,000 stays cheap to build.
    for (int i = 0; i < entries; ++i)
        page += "href=\"v\"data-bgimage=\"p\"<div class=\"tit\">t</div>";
    return page + "slider_mask";
}

struct Fixture {
    explicit Fixture(int entries) {
        server.Route("/t/",
                     testsupport::Reply::Http("200 OK", {"Content-Type: text/html; charset=utf-8"},
                                              TencentHome(entries)));
        // The Tencent home path "/" is added to this root, which gives the routed "/t/".
        settings.slideSites["Tencent"] = server.Url("/t");
    }
    testsupport::LoopbackServer server;
    base::Settings settings = base::Settings::Defaults();
};

TEST(SlidesWorker, ClearsThenTellsTheEntriesInBatchesThenTheEnd) {
    // Two full batches and a rest of five, so the last, partly filled batch is tested too.
    const int entries = static_cast<int>(slides::kSlidesBatch) * 2 + 5;
    Fixture web(entries);
    RecordingList list;
    slides::SlidesWorker worker;
    worker.Start({web.settings, SlidePlatform::Tencent, 0},
                 [&list](jobs::Report<slides::SlidesSink> report) { report(list); });
    // After Join the worker reports nothing more, so the list is read without its lock.
    worker.Join();
    EXPECT_EQ(list.calls, (std::vector<std::string>{"clear", "rows", "rows", "rows", "end"}));
    EXPECT_EQ(list.batches,
              (std::vector<std::size_t>{slides::kSlidesBatch, slides::kSlidesBatch, 5}));
    EXPECT_EQ(list.lastNumber, entries);
}

TEST(CutSlides, AStopEndsTheCutting) {
    const std::string page = TencentHome(200000);
    std::stop_source stop;
    int seen = 0;
    const SlideItems items = slides::CutSlides(
        slides::RuleFor(SlidePlatform::Tencent, 0), page,
        [&](const slides::SlideItem&) {
            // The stop is asked for inside the 1000th callback; that entry is still kept, and no
            // further one is cut.
            if (++seen == 1000) stop.request_stop();
        },
        stop.get_token());
    EXPECT_EQ(items.size(), 1000u);
    // Without a stop the same page gives all its entries, so the 1000 came from the stop.
    EXPECT_EQ(slides::CutSlides(slides::RuleFor(SlidePlatform::Tencent, 0), page).size(), 200000u);
}

}  // namespace
