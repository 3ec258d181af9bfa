#pragma once
// DetailWorker: loads one selected row's detail page on a jobs::Worker and tells a sink
// what the cover box and the SourceButtons should show. A new selection starts the next
// load on the same worker, which stops the earlier one first (its transfer is aborted);
// the window's report door drops what the earlier one had already sent.
#include <functional>
#include <stop_token>

#include "extract/text.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"
#include "search/detail_page.h"

namespace search {

// Called in this order, where the reports are taken (the report path given to Start).
class DetailSink {
public:
    virtual ~DetailSink() = default;
    // The site has detail rules and its page is being fetched: show the LoadingPicture.
    virtual void ShowLoadingPicture() = 0;
    // The cover address was read (empty bytes: unreadable, the box ends up empty). Not
    // called when the rule gives no address.
    virtual void ShowCover(const Bytes& picture) = 0;
    // The load is over: keep the page for the cover click, hand over the episode texts
    // and enable the buttons that got episodes. Also called for a site in no group.
    virtual void DetailLoaded(const Text& page, const DetailResult& result) = 0;
};

struct DetailRequest {
    Text site;     // 来源 of the row
    Text address;  // 地址 of the row
    DetailSettings settings;
    RowOrigin origin = RowOrigin::Site;  // a collection-API source's row loads its detail answer
};

class DetailWorker final {
public:
    // Starts a load; one still running is stopped and left to end (not waited for).
    void Start(DetailRequest request, jobs::ReportTo<DetailSink> reportTo);
    // Stops the load: the transfer in flight is aborted and no further report is made.
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }

private:
    static void Run(std::stop_token stop, const DetailRequest& request,
                    const jobs::ReportTo<DetailSink>& report);

    jobs::Worker worker_;
};

}  // namespace search
