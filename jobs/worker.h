#pragma once
// Worker: the threads of one kind of background job, owned by composition. Starting a job
// supersedes the one still running: that one is asked to stop and left to end by itself,
// so the starting thread (a window's) never waits. A stop wakes the job's pauses and aborts
// its transfer in flight, since both watch the job's stop token. Destroying the owner stops
// every job and waits for them. Used by every worker of the program.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace jobs {

class Worker final {
public:
    using Job = std::function<void(std::stop_token)>;

    Worker() = default;
    // Stops every job still running and waits for them.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs job on a new thread and returns at once. A job still running is asked to stop
    // and ends by itself; its thread is collected at a later start or at the end.
    void Start(Job job);
    // Runs job on a new thread beside those still running, stopping none of them (a job
    // the user cannot stop once it started). Stop() ends the newest; the end stops all.
    void StartBeside(Job job);
    // Asks the newest job to end and returns at once. Safe from any thread, the job's own
    // included (a report may stop its own worker).
    void Stop();
    // Waits for the end of every job started so far (the owner's thread only, never a
    // window's); a job calling it does not wait for itself.
    void Join();
    // The newest job is started, not asked to stop, and not yet at its end.
    bool Running() const;

private:
    struct Run {
        std::stop_source stop;
        std::atomic<bool> running{true};
        // Written by the job's thread itself: Join() from inside the job must not read the
        // thread object, which the starting thread may still be writing.
        std::atomic<std::thread::id> id{};
        std::jthread thread;
    };
    // Joins and forgets the runs that have ended (their joins return at once).
    void CollectEnded();
    void Launch(Job job, bool supersede);

    mutable std::mutex mutex_;                // guards runs_: Stop() may come from a job's thread
    std::vector<std::unique_ptr<Run>> runs_;  // the newest last
};

// Waits `milliseconds`, waking early when stop is requested. False when stopped.
bool Pause(std::stop_token stop, int milliseconds);

// Hands a job's report on (reportTo(report)) unless the job was stopped; false when it is
// stopped, before or during the report (a report may stop its own job).
template <typename ReportTo, typename Report>
bool Tell(const ReportTo& reportTo, std::stop_token stop, Report&& report) {
    if (stop.stop_requested()) return false;
    reportTo(std::forward<Report>(report));
    return !stop.stop_requested();
}

// The shape of a job with one result: work(stop) runs on worker, and done(result) follows
// on the job's thread unless the job was stopped meanwhile (superseded or ended).
template <typename Work, typename Done>
void StartForResult(Worker& worker, Work work, Done done) {
    worker.Start([work = std::move(work), done = std::move(done)](std::stop_token stop) {
        auto result = work(stop);
        if (!stop.stop_requested()) done(std::move(result));
    });
}

}  // namespace jobs
