#pragma once
// ListWorker: fills one ranking list on a jobs::Worker: after its delay (the TV list starts
// 300 ms after the film list) it clears the list, fetches and cuts it, and tells the sink
// its seventeen rows at once. A new start supersedes the fetch still running (its pause
// wakes, its transfer is aborted) without waiting for it.
#include <functional>
#include <stop_token>

#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "rankings/list_fetch.h"

namespace rankings {

class ListSink {
public:
    virtual ~ListSink() = default;
    virtual void ClearRows() = 0;
    virtual void ShowRows(const RankingRows& rows) = 0;
    // The list came empty: why, in a few words ("连不上", "HTTP 404", "页面里没有找到内容").
    virtual void NothingFetched(const Text& /*why*/) {}
};

// One list to fill.
struct ListRequest {
    int delayMs = 0;                                  // waited before the list is cleared
    std::function<ListFetch(std::stop_token)> fetch;  // fetches and cuts the list
};

class ListWorker final {
public:
    void Start(ListRequest request, jobs::ReportTo<ListSink> reportTo);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }

private:
    jobs::Worker worker_;
};

}  // namespace rankings
