#include "search/worker_thread.h"

#include <chrono>

#include "search/site_table.h"

namespace search {
namespace {
// Between the requests to two sites (or two category pages).
constexpr std::chrono::milliseconds kPauseBetweenRequests{300};
}  // namespace

WorkerThread::WorkerThread(std::shared_ptr<WorkerSink> sink) : sink_(std::move(sink)) {}

WorkerThread::~WorkerThread() { StopAndJoin(); }

void WorkerThread::Start() {
    if (thread_.joinable() || stop_.load()) return;
    thread_ = std::thread([this] {
        workerThread_.store(std::this_thread::get_id());
        Run();
        finished_.store(true);
    });
}

void WorkerThread::Stop() {
    stop_.store(true);
    stopSource_.request_stop();
    {
        std::lock_guard lock(pauseMutex_);
    }
    pauseWake_.notify_all();
    // Wait out a sink call already under way, so nothing reaches the sink after we return.
    // A stop from inside a sink call (on the worker's own thread) holds that lock already.
    if (std::this_thread::get_id() != workerThread_.load()) std::lock_guard lock(sinkMutex_);
}

void WorkerThread::Join() {
    if (std::this_thread::get_id() == workerThread_.load()) return;
    if (thread_.joinable()) thread_.join();
}

void WorkerThread::StopAndJoin() {
    Stop();
    Join();
}

bool WorkerThread::Pause() {
    std::unique_lock lock(pauseMutex_);
    return !pauseWake_.wait_for(lock, kPauseBetweenRequests, [this] { return stop_.load(); });
}

bool WorkerThread::ReportPage(extract::RegexMatcher& matcher, const ResourceSite& site,
                              const app::SiteRoots& roots, const Text& statusText,
                              const Text& page) {
    const bool shown = Report([&](WorkerSink& sink) {
        sink.SetStatus("");
        sink.SetStatus(statusText);
    });
    if (!shown) return false;
    const int count = MatchRows(matcher, site, page);
    for (int i = 1; i <= count; ++i) {
        const auto row = RowAt(matcher, site, roots, i);
        if (!Report([&](WorkerSink& sink) { sink.AppendRow(row); })) return false;
    }
    return true;
}

}  // namespace search
