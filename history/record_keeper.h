#pragma once
// RecordKeeper: the one writer of lizhou.db, a worker with a queue. The window thread only
// posts (a lock and a push); the keeper's thread opens the database (making its folder,
// moving a broken file aside), then runs the jobs in order, reads included, so a read sees
// every change posted before it. A database locked by another program is waited for: the
// jobs stay queued until it takes them. Destroying the keeper runs what is still queued,
// then joins: the program's end waits for it (for a lock, a few seconds at most).
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>

#include "history/record_store.h"
#include "jobs/worker.h"

namespace history {

class RecordKeeper final {
public:
    using Job = std::function<void(RecordStore&)>;

    // file: the database (empty: nothing is kept). tell runs on the keeper's thread with
    // what the user must learn: a file moved aside, or that nothing can be saved. changed
    // runs on the keeper's thread after each change of the watch list.
    RecordKeeper(std::filesystem::path file, RecordStore::Tell tell,
                 RecordStore::Changed changed = {});
    ~RecordKeeper();
    RecordKeeper(const RecordKeeper&) = delete;
    RecordKeeper& operator=(const RecordKeeper&) = delete;

    // Queues a job; returns at once.
    void Post(Job job);
    // Waits until every job posted so far has run. Not for the window thread.
    void Drain();

private:
    void Run(const std::filesystem::path& file, const RecordStore::Tell& tell,
             RecordStore::Changed changed);
    // While running: always; once closing, until the close's patience is spent.
    bool KeepWaiting();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;
    bool busy_ = false;
    bool closing_ = false;
    std::chrono::steady_clock::time_point giveUpAt_;
    jobs::Worker worker_;  // last: joined before the queue goes
};

}  // namespace history
