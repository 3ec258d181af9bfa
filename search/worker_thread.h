#pragma once
// The thread, stop flag and guarded sink shared by the search and listing workers.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "app/settings.h"
#include "extract/regex_matcher.h"
#include "search/worker_sink.h"

namespace search {

struct ResourceSite;

// Common part of the two workers: the thread, the stop flag and the guarded sink.
// Every sink call goes through Report(): after Stop() has returned, nothing more
// reaches the sink (Stop waits at most for one sink call that is already running, so a
// sink call must never wait for the thread that calls Stop).
class WorkerThread {
public:
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Starts the thread once; later calls do nothing.
    void Start();
    // Sets the stop flag: aborts the transfer in flight and wakes a pause. Returns at
    // once, without waiting for the thread.
    void Stop();
    bool Stopped() const { return stop_.load(); }
    // True once the thread has run to its end (finished or stopped).
    bool Finished() const { return finished_.load(); }
    // Joins the thread (call after Stop() to wait for a quick end).
    void Join();

protected:
    explicit WorkerThread(std::shared_ptr<WorkerSink> sink);
    // Stops and joins; derived destructors must call StopAndJoin() first, because the
    // thread runs their Run().
    ~WorkerThread();
    void StopAndJoin();

    virtual void Run() = 0;

    // Calls f(sink) unless stopped; false when stopped (the caller then ends).
    template <typename F>
    bool Report(F&& f) {
        std::lock_guard lock(sinkMutex_);
        if (stop_.load()) return false;
        f(*sink_);
        return true;
    }
    // Waits the pause between two sites; false when stopped meanwhile.
    bool Pause();
    std::stop_token StopToken() const { return stopSource_.get_token(); }
    // Shows the status text ("" first), then cuts the page with the site's rules and
    // reports its rows one by one. False when stopped meanwhile.
    bool ReportPage(extract::RegexMatcher& matcher, const ResourceSite& site,
                    const app::SiteRoots& roots, const Text& statusText, const Text& page);

private:
    std::shared_ptr<WorkerSink> sink_;
    std::atomic<bool> stop_{false};
    std::stop_source stopSource_;
    std::atomic<bool> finished_{false};
    std::mutex sinkMutex_;
    std::mutex pauseMutex_;
    std::condition_variable pauseWake_;
    // Written by the worker's thread itself before it runs: Stop and Join from inside a
    // sink call recognise the worker without reading thread_, which Start may still be
    // assigning (a stop from the first sink call otherwise could lock sinkMutex_ twice).
    std::atomic<std::thread::id> workerThread_{};
    std::thread thread_;
};

}  // namespace search
