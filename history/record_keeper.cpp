/*
 * Runs posted jobs one at a time on a worker thread that owns the store. The mutex guards the
 * queue and both flags, and it is released while the database opens or a job runs, so posting does
 * not wait for the disk. One condition variable serves both the worker and Drain, hence
 * notify_all.
 */
#include "history/record_keeper.h"

#include <utility>

namespace history {

RecordKeeper::RecordKeeper(std::filesystem::path file, RecordStore::Tell tell) {
    worker_.Start([this, file = std::move(file), tell = std::move(tell)](std::stop_token) { Run(file, tell); });
}

RecordKeeper::~RecordKeeper() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    worker_.Join();
}

void RecordKeeper::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void RecordKeeper::Drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void RecordKeeper::Run(const std::filesystem::path& file, const RecordStore::Tell& tell) {
    std::unique_lock lock(mutex_);
    // Opening counts as work, so Drain waits for it too.
    busy_ = true;
    lock.unlock();
    OpenedDatabase opened = OpenForWriting(file);
    if (!opened.message.empty() && tell) tell(opened.message);
    RecordStore store(std::move(opened.db), file, tell);
    lock.lock();
    for (;;) {
        busy_ = false;
        changed_.notify_all();
        // The queue is run to its end even when closing: nothing posted is lost.
        changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
        // Past the wait, an empty queue can only mean closing.
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        job(store);
        lock.lock();
    }
}

}  // namespace history
