#pragma once
// SearchWorker: posts the search word to the sixteen sites in table order, 300 ms apart,
// and reports the caption, the status texts and each row to its sink as they happen.
// Runs on its own thread; Stop() ends it at once.
#include <memory>

#include "app/settings.h"
#include "search/worker_sink.h"
#include "search/worker_thread.h"

namespace search {

class SearchWorker final : public WorkerThread {
public:
    SearchWorker(std::shared_ptr<WorkerSink> sink, app::SiteRoots roots);
    ~SearchWorker();

private:
    void Run() override;
    const app::SiteRoots roots_;
};

}  // namespace search
