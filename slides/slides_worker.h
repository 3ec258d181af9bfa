#pragma once
// SlidesWorker: fetches one platform page on a jobs::Worker and cuts it into carousel
// entries, telling a sink the list's changes: cleared, then the entries in batches as they
// are cut, then the end. A new start supersedes the fetch still running (its transfer is
// aborted, its cutting stops at the next entry) without waiting for it.
#include <functional>

#include "base/settings.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "slides/slide_item.h"
#include "slides/slide_platforms.h"

namespace slides {

class SlidesSink {
public:
    virtual ~SlidesSink() = default;
    virtual void ClearRows() = 0;
    virtual void AddRows(const SlideItems& items) = 0;
    // The fetch of platform is over (also when it failed).
    virtual void FetchEnded(SlidePlatform platform) = 0;
    // The page gave no entry: why, in a few words ("连不上", "HTTP 404", "页面里没有找到内容"),
    // just before FetchEnded.
    virtual void NothingFetched(const Text& /*why*/) {}
};

// Entries per report: a page of a million entries is not a million queued calls.
inline constexpr std::size_t kSlidesBatch = 256;

// One page to fetch.
struct SlidesRequest {
    base::Settings settings;  // the platforms' page addresses
    SlidePlatform platform;
    int channel = 0;  // 0: the home page
};

class SlidesWorker final {
public:
    void Start(SlidesRequest request, jobs::ReportTo<SlidesSink> reportTo);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }

private:
    jobs::Worker worker_;
};

}  // namespace slides
