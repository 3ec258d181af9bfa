#pragma once
// CategoryListing: fetches the six category pages in order, 300 ms apart, and reports
// status texts and rows like the search does. It leaves the caption alone and does not
// clear the list (the window did that before starting it).
#include <memory>

#include "app/settings.h"
#include "search/worker_thread.h"
#include "search/worker_sink.h"

namespace search {

class CategoryListing final : public WorkerThread {
public:
    CategoryListing(std::shared_ptr<WorkerSink> sink, app::SiteRoots roots);
    ~CategoryListing();

private:
    void Run() override;
    const app::SiteRoots roots_;
};

}  // namespace search
