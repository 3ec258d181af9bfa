#include "jobs/worker.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>

namespace jobs {

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        for (const auto& run : runs_) run->stop.request_stop();
    }
    Join();
}

void Worker::Start(Job job) { Launch(std::move(job), true); }

void Worker::StartBeside(Job job) { Launch(std::move(job), false); }

void Worker::Launch(Job job, bool supersede) {
    CollectEnded();
    auto run = std::make_unique<Run>();
    Run& started = *run;
    {
        std::lock_guard lock(mutex_);
        if (supersede && !runs_.empty()) runs_.back()->stop.request_stop();
        runs_.push_back(std::move(run));
    }
    started.thread =
        std::jthread([&started, job = std::move(job), token = started.stop.get_token()] {
            started.id.store(std::this_thread::get_id());
            job(token);
            started.id.store(std::thread::id());
            started.running.store(false);
        });
}

void Worker::Stop() {
    std::lock_guard lock(mutex_);
    if (!runs_.empty()) runs_.back()->stop.request_stop();
}

void Worker::Join() {
    std::vector<Run*> runs;
    {
        std::lock_guard lock(mutex_);
        for (const auto& run : runs_) runs.push_back(run.get());
    }
    for (Run* run : runs)
        if (run->id.load() != std::this_thread::get_id() && run->thread.joinable())
            run->thread.join();
}

bool Worker::Running() const {
    std::lock_guard lock(mutex_);
    return !runs_.empty() && runs_.back()->running.load() && !runs_.back()->stop.stop_requested();
}

void Worker::CollectEnded() {
    std::vector<std::unique_ptr<Run>> ended;
    {
        std::lock_guard lock(mutex_);
        const auto done = std::stable_partition(
            runs_.begin(), runs_.end(), [](const auto& run) { return run->running.load(); });
        std::move(done, runs_.end(), std::back_inserter(ended));
        runs_.erase(done, runs_.end());
    }
    // Each has passed its last step; the joins only collect the threads.
    for (auto& run : ended)
        if (run->thread.joinable()) run->thread.join();
}

bool Pause(std::stop_token stop, int milliseconds) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The predicate stays false, so a stray wake-up does not end the wait; the timeout or a stop
    // does.
    wake.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
    return !stop.stop_requested();
}

}  // namespace jobs
