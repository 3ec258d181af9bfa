#pragma once
// DetailWorker: loads one selected row's detail page on its own thread and tells a sink
// what the cover box and the SourceButtons should show. One worker per selection; each
// carries the generation of its selection so the window can drop an older one's calls.
#include <atomic>
#include <stop_token>
#include <cstdint>
#include <thread>

#include "extract/text.h"
#include "search/detail_page.h"

namespace search {

// Called on the worker's thread, in this order. After Cancel() no new call starts (one
// already under way may still finish), so the window also checks the generation. Calls
// must not wait for the UI thread: the UI thread may be joining the worker.
class DetailSink {
public:
    virtual ~DetailSink() = default;
    // The site has detail rules and its page is being fetched: show the LoadingPicture.
    virtual void ShowLoadingPicture(std::uint64_t generation) = 0;
    // The cover address was read (empty bytes: unreadable, the box ends up empty). Not
    // called when the rule gives no address.
    virtual void ShowCover(std::uint64_t generation, const Bytes& picture) = 0;
    // The load is over: keep the page for the cover click, hand over the episode texts
    // and enable the buttons that got episodes. Also called for a site in no group.
    virtual void DetailLoaded(std::uint64_t generation, const Text& page, const DetailResult& result) = 0;
};

struct DetailRequest {
    std::uint64_t generation = 0;
    Text site;     // 来源 of the row
    Text address;  // 地址 of the row
    DetailSettings settings;
};

class DetailWorker final {
public:
    // Starts at once. The sink must outlive the worker.
    DetailWorker(DetailRequest request, DetailSink& sink);
    // Cancels and joins: a transfer in flight is aborted.
    ~DetailWorker();
    DetailWorker(const DetailWorker&) = delete;
    DetailWorker& operator=(const DetailWorker&) = delete;

    std::uint64_t Generation() const { return request_.generation; }
    // Stops the worker: the transfer in flight is aborted and the sink hears nothing more.
    void Cancel() { cancel_.request_stop(); }
    // Waits for the worker's end.
    void Join();

private:
    void Run();
    bool Cancelled() const { return cancel_.stop_requested(); }

    const DetailRequest request_;
    DetailSink& sink_;
    std::stop_source cancel_;
    std::thread thread_;
};

// The window's door: each selection takes the next generation, and only calls carrying
// the newest one get through.
class DetailGenerations final {
public:
    std::uint64_t Next() { return ++current_; }
    bool IsCurrent(std::uint64_t generation) const { return generation == current_.load(); }

private:
    std::atomic<std::uint64_t> current_{0};
};

}  // namespace search
