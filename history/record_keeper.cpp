/*
 * Gives one thread sole use of the RecordStore and runs the jobs on it one at a time. Callers and
 * that thread share the queue, busy_ and the closing state under mutex_, and a single condition
 * variable carries news both ways: work for Run, idleness for Drain. The destructor sets a
 * deadline, which KeepWaiting turns into the limit on waiting for a lock.
 */
#include "history/record_keeper.h"

#include <utility>

namespace history {

namespace {

// At the program's end, a lock held by another program is waited for this long.
constexpr std::chrono::seconds kClosingPatience{5};

}  // namespace

RecordKeeper::RecordKeeper(std::filesystem::path file, RecordStore::Tell tell,
                           RecordStore::Changed changed) {
    worker_.Start([this, file = std::move(file), tell = std::move(tell),
                   changed = std::move(changed)](std::stop_token) { Run(file, tell, changed); });
}

RecordKeeper::~RecordKeeper() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        giveUpAt_ = std::chrono::steady_clock::now() + kClosingPatience;
    }
    changed_.notify_all();
    worker_.Join();
}

void RecordKeeper::Post(Job job) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(job));
    }
    // Run and Drain wait on the same variable: waking just one could pick a drainer and leave the
    // job lying.
    changed_.notify_all();
}

void RecordKeeper::Drain() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

bool RecordKeeper::KeepWaiting() {
    std::lock_guard lock(mutex_);
    return !closing_ || std::chrono::steady_clock::now() < giveUpAt_;
}

void RecordKeeper::Run(const std::filesystem::path& file, const RecordStore::Tell& tell,
                       RecordStore::Changed changed) {
    std::unique_lock lock(mutex_);
    busy_ = true;
    lock.unlock();
    const history::KeepWaiting keepWaiting = [this] { return KeepWaiting(); };
    OpenedDatabase opened = OpenForWriting(file, keepWaiting);
    if (!opened.message.empty() && tell) tell(opened.message);
    RecordStore store(std::move(opened.db), file, tell);
    store.WaitWhile(keepWaiting);
    store.OnChange(std::move(changed));
    lock.lock();
    for (;;) {
        busy_ = false;
        changed_.notify_all();
        // The queue is run to its end even when closing: nothing posted is lost.
        changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (queue_.empty()) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Drain never sees an empty queue while the last
        // job has yet to run.
        busy_ = true;
        // KeepWaiting takes mutex_ itself, so a job that waits for a lock would deadlock if this
        // were still held.
        lock.unlock();
        job(store);
        lock.lock();
    }
}

}  // namespace history
