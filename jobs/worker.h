#pragma once
// Worker: the thread of one background job, owned by composition. Destroying the owner
// stops and joins the job; a stop wakes the job's pauses and aborts its transfer in flight,
// since both watch the job's stop token. Used by every worker of the program.
#include <atomic>
#include <functional>
#include <stop_token>
#include <thread>

namespace jobs {

class Worker final {
public:
    using Job = std::function<void(std::stop_token)>;

    Worker() = default;
    // Stops and joins the job still running.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs job on a new thread. A job still running is stopped and joined first.
    void Start(Job job);
    // Asks the job to end and returns at once. Safe from any thread, the job's own included
    // (a report may stop its own worker).
    void Stop();
    // Waits for the job's end; does nothing when called on the job's own thread.
    void Join();
    // Started and not yet at its end.
    bool Running() const { return running_.load(); }
    bool StopRequested() const { return stop_.stop_requested(); }

private:
    // Created before the thread starts, so a stop from inside the job never reads a
    // thread object that is still being written.
    std::stop_source stop_{std::nostopstate};
    std::atomic<bool> running_{false};
    // Written by the job's thread itself before the job runs: a Join from inside the job
    // recognises its own thread without reading thread_, which the owner may still be
    // assigning.
    std::atomic<std::thread::id> jobThread_{};
    std::jthread thread_;
};

// Waits `milliseconds`, waking early when stop is requested. False when stopped.
bool Pause(std::stop_token stop, int milliseconds);

}  // namespace jobs
