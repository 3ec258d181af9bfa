#include "jobs/worker.h"

#include <condition_variable>
#include <mutex>

namespace jobs {

Worker::~Worker() {
    Stop();
    Join();
}

void Worker::Start(Job job) {
    Stop();
    Join();
    stop_ = std::stop_source();
    jobThread_.store({});  // the finished job's thread id may be reused
    running_.store(true);
    thread_ = std::jthread([this, job = std::move(job), token = stop_.get_token()] {
        jobThread_.store(std::this_thread::get_id());
        job(token);
        jobThread_.store(std::thread::id());
        running_.store(false);
    });
}

void Worker::Stop() {
    if (stop_.stop_possible()) stop_.request_stop();
}

void Worker::Join() {
    if (jobThread_.load() == std::this_thread::get_id()) return;
    if (thread_.joinable()) thread_.join();
}

bool Pause(std::stop_token stop, int milliseconds) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    wake.wait_for(lock, stop, std::chrono::milliseconds(milliseconds), [] { return false; });
    return !stop.stop_requested();
}

}  // namespace jobs
